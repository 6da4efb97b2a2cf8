#pragma once

#include "driving/cab/DrivingBaseScene.h"
#include "games/detective/bag/BagCodeSnapshot.h"

#include <memory>
#include <string>
#include <vector>

class BagCodeHistoryViewController;
class DragBagsViewController;
class DrivingBagRuntimeData;
class DrivingBagStateData;
class DrivingBag_DragBags_Condition;
class SolvedCodesViewController;

// The bag code game: the child stops at any station to load bags, drags them into the safe's code
// slots and learns slot by slot what was right. A story is won by its number of cracked codes; a
// single game runs until the hearts are used up and its points are the score.
class DrivingBagScene : public DrivingBaseScene {
public:
    static constexpr int kSolvedCodesZ = 100029;
    static constexpr int kHistoryZ = 100019;
    static constexpr int kDragBagsZ = 100019;

    static DrivingBagScene* create(StateData* state, LevelData* level);
    static engine::Scene* createScene(StateData* state, LevelData* level);
    DrivingBagScene(StateData* state, LevelData* level);
    ~DrivingBagScene() override;

    bool init() override;
    void initConditions() override;
    void update(float dt) override;
    void updateTimer(float dt) override;
    // The game has no driving time.
    void updateSpeedViewControllersTime() override {}
    // The introduction pop-up was closed: the drive begins.
    void CustomCallbackCall() override;

    DrivingBagStateData* GetBagState() const;
    // The story's own record, else the current player's (the scene's own when the game state has
    // none, as when a level is driven on its own).
    DrivingBagRuntimeData* GetCurrentPlayersRuntimeData() const;
    void InitRandomCode();
    void IncrementCodesSolved();
    bool CollectedAllCodes() const;
    void DecrementMoves();
    // The extra hearts of a cracked code; returns how many.
    int IncrementMoves();
    void EnterCode(const std::vector<BagItem>& items, const std::vector<BagData>& code, bool correct);
    // Adds the points of the cracked code and, in a game, tells the child how they came about.
    void EarnPointsAndDisplayEarnedPoints();
    void ChangeToNextPlayer();
    void SetLastRailroadTriggerPosition(RailroadTriggerPosition position) {
        m_lastLoadingPosition = position;
    }
    RailroadTriggerPosition GetLastRailroadTriggerPosition() const { return m_lastLoadingPosition; }

    // The code pop-up, made on first use.
    DragBagsViewController* createDragBagsViewController();
    DragBagsViewController* GetDragBagsViewController() const { return m_dragBags; }
    SolvedCodesViewController* GetSolvedCodesViewController() const { return m_solvedCodes; }
    BagCodeHistoryViewController* GetHistoryViewController() const { return m_history; }

    // The lines that tell a game's child what a cracked code brought: s codes solved before it, h
    // hearts left, b the bonus counter before the extra hearts.
    static std::string ScoreText(int solvedBefore, int heartsLeft, int bonusCounter);
    // "bag_solve_more_codes" with the number of codes still to crack.
    static std::string CodesLeftText(int codesLeft);

private:
    void PlaceSolvedCodesAndHistory();
    // The bags stand at the stations of the built-in train set, when the game plays on one.
    void LayOutBagsOnBuiltInTrainSet() const;

    RailroadTriggerPosition m_lastLoadingPosition = static_cast<RailroadTriggerPosition>(-1);
    DragBagsViewController* m_dragBags = nullptr;
    SolvedCodesViewController* m_solvedCodes = nullptr;
    BagCodeHistoryViewController* m_history = nullptr;
    std::unique_ptr<DrivingBagRuntimeData> m_ownRuntime;
};
