#pragma once

class StoryData;
namespace engine {
class Node;
}

// The cheering or disappointed characters of a world in the bottom corners of a result screen.
class ResultCharacters {
public:
    static constexpr int kZ = -9998;

    static void Add(engine::Node* layer, const StoryData* story, bool won);
};
