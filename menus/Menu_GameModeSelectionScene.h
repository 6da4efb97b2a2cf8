#pragma once

#include "menus/frame/Menu_BaseScene.h"

// Solo, multiplayer or the ranking of the chosen game. Building it empties the chosen players.
class Menu_GameModeSelectionScene : public Menu_BaseScene {
public:
    static Menu_GameModeSelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;

    void SoloButtonPressed(engine::Ref* sender);
    void MultiplayerButtonPressed(engine::Ref* sender);
    void RankingButtonPressed(engine::Ref* sender);
};
