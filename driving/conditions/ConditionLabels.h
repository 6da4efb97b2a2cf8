#pragma once

#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

// The big labels the conditions put in the middle of the screen, above everything else.
class ConditionLabels {
public:
    static constexpr int kLabelZ = 109999;

    static engine::Label* AddCentred(engine::Node* scene, const std::string& text, float fontSize);
    // The notice that the computer drives the loco to its start.
    static engine::Label* AddLocoDrivesToStart(engine::Node* scene);
    static void PlaceAtCentre(engine::Label* label);
};
