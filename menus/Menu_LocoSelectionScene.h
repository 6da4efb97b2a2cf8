#pragma once

#include "link/LocoType.h"
#include "menus/frame/Menu_BaseScene.h"

class PlayerProfileData;
class RuntimeData;

// The loco choice of a single game, one screen per player in turn; after the last player the
// difficulty follows.
class Menu_LocoSelectionScene : public Menu_BaseScene {
public:
    static constexpr int kLocoMenuZ = 100000;

    static Menu_LocoSelectionScene* create();
    static engine::Scene* createScene();

    bool init() override;
    // The loco buttons appear once the screen has faded in.
    void onEnterTransitionDidFinish() override;

    void CreateLocoButtonMenu();
    void LocoButton0Pressed(engine::Ref* sender);
    void LocoButton1Pressed(engine::Ref* sender);
    void LocoButton2Pressed(engine::Ref* sender);
    void LocoButtonPressed_ChangeScene();

    PlayerProfileData* GetPlayer() const { return m_player; }
    engine::Menu* GetLocoMenu() const { return m_locoMenu; }

private:
    void ChooseLoco(LocoType type);

    PlayerProfileData* m_player = nullptr;
    RuntimeData* m_runtimeData = nullptr;
    engine::Menu* m_locoMenu = nullptr;
};
