#pragma once

#include "menus/frame/Menu_BaseScene.h"

// Between the choice of a world and its home screen: the track layout the child builds for it.
class Menu_InstructionRailScene : public Menu_BaseScene {
public:
    static Menu_InstructionRailScene* create();
    static engine::Scene* createScene();

    bool init() override;
    // OK: the world's home, or the profile editor while nobody has a profile.
    void CustomCallbackCall() override;
};
