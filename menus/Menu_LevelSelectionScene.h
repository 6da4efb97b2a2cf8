#pragma once

#include "menus/frame/Menu_BaseScene.h"

// The story lines of a world: each one's button starts it where the player stopped, the button
// below it opens its level list. Locked lines show the lock and no level-list button.
class Menu_LevelSelectionScene : public Menu_BaseScene {
public:
    static Menu_LevelSelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;

    void StoryButtonPressed(engine::Ref* sender);
    void LevelButtonPressed(engine::Ref* sender);

    engine::Menu* GetStoryMenu() const { return m_storyMenu; }

private:
    void CreateBandAndLayouts();

    engine::Menu* m_storyMenu = nullptr;
};
