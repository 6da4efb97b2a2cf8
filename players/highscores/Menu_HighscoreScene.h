#pragma once

#include "players/highscores/HighscoreScene.h"

// The ranking after a single player's new high score, the new row highlighted; its OK leads back
// to the first menu.
class Menu_HighscoreScene : public HighscoreScene {
public:
    static Menu_HighscoreScene* create();
    static engine::Scene* createScene();

    void onEnter() override;
    void CustomCallbackCall() override;

protected:
    bool ShowsTheGameJustPlayed() const override { return true; }
};
