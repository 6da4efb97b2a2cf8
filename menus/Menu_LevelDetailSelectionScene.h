#pragma once

#include "menus/frame/Menu_BaseScene.h"

// The levels of the chosen story, five to a row; levels beyond the player's save point are dimmed
// and do not react, levels hidden from the overview are left out.
class Menu_LevelDetailSelectionScene : public Menu_BaseScene {
public:
    static constexpr int kLevelsPerRow = 5;

    static Menu_LevelDetailSelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;

    void StoryButtonPressed(engine::Ref* sender);

    engine::Menu* GetLevelMenu() const { return m_levelMenu; }

private:
    engine::Menu* m_levelMenu = nullptr;
};
