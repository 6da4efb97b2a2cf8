#pragma once

#include "menus/frame/Menu_BaseScene.h"

#include <string>

// A ranking table browsed from the game-mode menu: the table of the difficulty, length and task
// chosen in the ranking menus. The back button leaves it.
class HighscoreScene : public Menu_BaseScene {
public:
    static HighscoreScene* create();
    static engine::Scene* createScene();

    bool init() override;

protected:
    // The ranking after a game just played, instead of the one chosen in the ranking menus.
    virtual bool ShowsTheGameJustPlayed() const { return false; }
    // Loads the table and shows it in the pop-up; the table's difficulty names it in the title.
    void ShowTable(const std::string& table, int difficulty, bool highlightNewest);
};
