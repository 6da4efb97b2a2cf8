#pragma once

#include "driving/results/DrivingWinScene.h"

#include <string>

class RuntimeData;

// The won screen of a game: the round's points go to the current player's score, the players'
// scores and lives are listed, and OK hands the turn to the next player. Each game says how its
// points are computed, what the pop-up tells and how many lives the round earns.
class ValuationScreen : public DrivingWinScene {
public:
    static constexpr int kRanksZ = 99999;
    static constexpr int kHeartsZ = 100109;
    static constexpr const char* kBadgeImage = "btn_color_normal.png";
    static constexpr const char* kHeartImage = "heart.png";
    static constexpr const char* kBigHeartImage = "heart_big.png";

    static engine::Scene* createScene(LevelData* level, float precisionResult, float timeResult) {
        return createScreen<ValuationScreen>(level, precisionResult, timeResult);
    }
    using DrivingWinScene::DrivingWinScene;

    void onEnter() override;
    void CustomCallbackCall() override;

    virtual int CalculatePoints() { return 0; }
    virtual std::string GetValuationString() { return {}; }
    virtual void EarnHearts();
    virtual int GetEarnedHearts() { return 0; }

    void SetResults(float precisionResult, float timeResult);
    RuntimeData* GetRuntimeData() const;
    int GetPointsForLevel() const;
    int GetPointsForLevelx10() const;
    int GetPointsForHeartsLeft() const;
    int GetPointsPrecision() const;
    int GetPointsTime() const;
    int GetPointsTimeForEachSecond() const;
    void CreateRanksViews();

    // 10 for a share below 0.1 down to 1 for a share below 1, else 0.
    static int PointsForShare(float share);
    int GetRoundPoints() const { return m_points; }

protected:
    // The number, a blank and "point" for one, "points" otherwise, in the current language.
    static std::string PointsText(int count);
    // A screen of that type with the results set, in a scene of its own.
    template <typename Screen>
    static engine::Scene* createScreen(LevelData* level, float precisionResult, float timeResult) {
        Screen* screen = engine::createAutoreleased<Screen>(level);
        if (screen == nullptr) {
            return nullptr;
        }
        screen->SetResults(precisionResult, timeResult);
        return createSceneWithLayer(screen);
    }

private:
    // The level after the current player's: the next of its line, or in a game a new random one
    // kept by the line; none when the game has no more.
    LevelData* NextLevel(LevelData* level) const;
    static void OpenEndScreen(LevelData* level);
    static engine::Size BigHeartSize();

    int m_points = 0;
    float m_precisionResult = -1.0f;
    float m_timeResult = -1.0f;
};
