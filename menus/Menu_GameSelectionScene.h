#pragma once

#include "menus/frame/Menu_BaseScene.h"

// The single games of a world. Every entry discards the players and mode of the game before; it
// does none of the frame's track work on entering.
class Menu_GameSelectionScene : public Menu_BaseScene {
public:
    static Menu_GameSelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void StoryButtonPressed(engine::Ref* sender);
};
