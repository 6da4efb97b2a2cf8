#pragma once

#include "menus/frame/Menu_BaseScene.h"

// A world's home: the stories, the single games, the crafting sheets and free driving.
class Menu_StoryHomeScene : public Menu_BaseScene {
public:
    static Menu_StoryHomeScene* create();
    static engine::Scene* createScene();

    bool init() override;
    // The background follows the chosen story, which may have changed while the home was covered.
    void onEnter() override;

    void StoryButtonPressed(engine::Ref* sender);
    void GamesButtonPressed(engine::Ref* sender);
    void CraftButtonPressed(engine::Ref* sender);
    void FreePlayingButtonPressed(engine::Ref* sender);
};
