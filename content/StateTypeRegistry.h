#pragma once

#include "content/records/ContentTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class LevelData;
class RuntimeData;
class StateData;

// How a won round of a single or multiplayer game went, for its valuation screen.
struct RoundResult {
    float stoppingTime = 0.0f;
    float timeLeft = 0.0f;
};

// A message the task screen shows before anything else; the start button waits for its OK.
struct TaskMessage {
    std::string title;
    std::string text;
    std::string clip; // the clip that speaks it; empty: not spoken
};

// Everything the game needs to load, prepare and play one kind of state. Each game registers its
// row once, from its own folder; nobody else decides by type what a state makes or opens.
struct StateTypeRow {
    StateType type = StateType::None;
    std::string xmlName;    // the "type" attribute of a "state" element
    std::string captionKey; // the game's caption key; empty for the plain drives
    std::function<std::unique_ptr<StateData>()> createStateData;
    // A player's results of a game of this type; none gives the practice drive's.
    std::function<std::unique_ptr<RuntimeData>(LevelData* level)> createRuntimeData;
    std::function<engine::Scene*(StateData* state, LevelData* level)> createDrivingScene;
    // The screen after a won round outside the stories; none for states that are never won.
    std::function<engine::Scene*(LevelData* level, const RoundResult& result)> createValuationScreen;
    // The next round of a single game after this level; none when rounds are not drawn.
    std::function<std::unique_ptr<LevelData>(const LevelData* level)> nextRandomLevel;
    // The rules explanation of the game, when its text names numbers that depend on the difficulty.
    ExplanationType rulesExplanation = -1;
    std::function<std::string(const std::string& rules, GameDifficulty difficulty)> rulesForDifficulty;
    bool opensBalancingExplanation = false; // the level's task screen is the balancing explanation
    bool showsEndlessTime = false;          // the task screen shows "∞" instead of the driving time
    bool showsTimeAndPrecision = true;      // the task screen shows the time and precision badges
    // The task screen's first message for a state of this type; none, or an empty title: no message.
    std::function<TaskMessage(const StateData& state)> taskMessage;
};

class StateTypeRegistry {
public:
    // The game's registry; tests may build their own.
    static StateTypeRegistry* Instance();

    // A second row for a type or an XML name is a programming error: it stops the program at
    // start-up with a message, rather than one row silently replacing the other.
    void Register(StateTypeRow row);
    bool IsRegistered(StateType type) const { return m_rows.count(type) != 0; }

    const StateTypeRow* Find(StateType type) const;
    const StateTypeRow* FindByXmlName(const std::string& xmlName) const;
    // Every row, in the order of the types.
    std::vector<const StateTypeRow*> Rows() const;

    // The driving scene the row names; none, with the type named on stdout, when it names none.
    engine::Scene* CreateDrivingScene(StateData* state, LevelData* level) const;

private:
    std::map<StateType, StateTypeRow> m_rows;
};
