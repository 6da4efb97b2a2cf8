#pragma once

#include <string>

namespace engine {
class Node;
}
class PopupController;
class StoryData;

// The ranking table in a pop-up: its title and a node with the five best results, built from the
// table loaded last.
class HighscoreTableView {
public:
    static constexpr int kShownRows = 5;
    static constexpr const char* kHeaderFont = "Roboto-Light.ttf";
    static constexpr const char* kFitFont = "Roboto-Black.ttf";

    // "ranking: <line> - <difficulty>".
    static std::string Title(const StoryData& line, int difficulty);
    // The rows, positioned for the pop-up's size; the result saved last is highlighted when asked
    // and listed.
    static engine::Node* Create(const StoryData& line, const PopupController& popup, bool highlightNewest);
    // The largest of 35, 33 ... 1 at which the name fits a quarter of the visible width and 40 high.
    static float PlayerNameFontSize(const std::string& name);
};
