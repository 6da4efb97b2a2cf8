#pragma once

#include <vector>

class PopupController;
namespace engine {
class Node;
class Sprite;
} // namespace engine

// What makes a won drive feel like one: stars popping in above the message, a fanfare and the
// characters jumping for joy.
class WinCelebration {
public:
    static constexpr const char* kStarImage = "star.png";
    static constexpr const char* kStarName = "win_star";
    static constexpr const char* kFanfare = "fanfare_win.mp3";
    static constexpr int kStarCount = 3;
    // The room the stars take above the message; the screen keeps it free.
    static constexpr float kStarRowHeight = 110.0f;
    static constexpr int kCheerTag = 7301;

    // Call on entry, once the message is shown: the stars go above it, each popping in after the other.
    static void Start(engine::Node* layer, const PopupController& popup,
                      const std::vector<engine::Sprite*>& characters);

private:
    static void AddStars(engine::Node* layer, const PopupController& popup);
    static void Cheer(engine::Sprite* character, float delay);
};
