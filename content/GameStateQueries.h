#pragma once

#include "content/records/ContentTypes.h"
#include "link/LocoType.h"

class PlayerProfileData;
struct SupportedLanguage;

// What the content records ask of the game that plays them: the language, the player, the mode and
// the last detector report. The game state installs itself; until it does, the answers are those of
// a game with nothing chosen, so the records load and answer on their own (tools, tests).
class GameStateQueries {
public:
    static GameStateQueries* Current();
    // None restores the answers of a game with nothing chosen.
    static void Install(GameStateQueries* state);

    virtual ~GameStateQueries() = default;
    virtual const SupportedLanguage* GetCurrentLanguage() const { return nullptr; }
    virtual PlayerProfileData* GetSignedInPlayer() const { return nullptr; }
    virtual int GetLastOccupiedPosition() const { return -1; }
    virtual bool HasGameSetup() const { return false; }
    virtual bool IsStory() const { return false; }
    virtual bool IsSingleplayer() const { return false; }
    virtual bool IsMultiplayer() const { return false; }
    virtual bool IsFreeDriving() const { return false; }
    virtual GameDifficulty GetDifficulty() const { return -1; }
    // The loco the current player chose for a single or multiplayer game; 99 when none.
    virtual LocoType GetCurrentPlayersSelectedLocoType() const { return LocoTypeNone; }
};
