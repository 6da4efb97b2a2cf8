#pragma once

#include "content/records/ContentTypes.h"
#include "menus/frame/Menu_BaseScene.h"

// Free driving: its explanation, whose OK starts the world's free-driving line.
class Menu_FreePlayingScene : public Menu_BaseScene {
public:
    static constexpr ExplanationType kExplanation = 28;

    static Menu_FreePlayingScene* create();
    static engine::Scene* createScene();

    bool init() override;
    // The explanation stays up, so coming back shows it again.
    void CustomCallbackCall() override;
};
