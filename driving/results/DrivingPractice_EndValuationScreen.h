#pragma once

#include "menus/frame/Menu_BaseScene.h"

class LevelData;

// The end of a game: every player's final score, best on top. The first touch records a single
// player's high score and otherwise returns to the main menu.
class DrivingPractice_EndValuationScreen : public Menu_BaseScene {
public:
    static constexpr int kRowsZ = 99999;
    static constexpr const char* kBadgeImage = "btn_color_normal.png";

    static DrivingPractice_EndValuationScreen* create(LevelData* level);
    static engine::Scene* createScene(LevelData* level);
    explicit DrivingPractice_EndValuationScreen(LevelData* level);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // What the first touch does; later touches are swallowed and do nothing.
    void Finish();
    bool IsFinished() const { return m_finished; }

private:
    void CreateRows();

    LevelData* m_level;
    bool m_finished = false;
};
