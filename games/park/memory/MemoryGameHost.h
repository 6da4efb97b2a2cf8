#pragma once

#include <string>

class CustomCallback;
class RuntimeData;

// What the memory round asks of its scene beyond the driving: texts, the yes/no question, the turns
// of the player whose go it is, and the end of the game. The scene implements it; a test fakes it.
class MemoryGameHost {
public:
    virtual ~MemoryGameHost() = default;

    // Queues a text that pauses the drive; callback (may be none) hears when the queue is done.
    virtual void PushText(const std::string& text, CustomCallback* callback) = 0;
    // Yes answers CustomCallbackCallButtonPressed(1), no answers (2).
    virtual void AskQuestion(const std::string& title, const std::string& text, CustomCallback* callback) = 0;
    virtual void HideQuestion() = 0;
    virtual RuntimeData* GetCurrentPlayersRuntimeData() = 0;
    virtual void ShowLives(int lives) = 0;
    virtual void ChangeToNextPlayer() = 0;
};
