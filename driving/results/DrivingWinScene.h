#pragma once

#include "menus/frame/Menu_BaseScene.h"

class LevelData;

// A story's won screen: cheering characters and a pop-up whose OK lets the level go on after its
// driving state.
class DrivingWinScene : public Menu_BaseScene {
public:
    static constexpr const char* kApplause = "applaus_ok.mp3";

    static DrivingWinScene* create(LevelData* level);
    static engine::Scene* createScene(LevelData* level);
    explicit DrivingWinScene(LevelData* level);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void CustomCallbackCall() override;

    LevelData* GetLevel() const { return m_level; }

private:
    LevelData* m_level;
};
