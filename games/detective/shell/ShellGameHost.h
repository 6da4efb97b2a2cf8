#pragma once

#include <string>

class CustomCallback;

// What the shell game's stop step asks of its scene beside the driving: a yes/no question in the
// scene's dialog, a text in the text display, a package opened on the train set, the win, and the
// start of the clock.
class ShellGameHost {
public:
    virtual ~ShellGameHost() = default;
    virtual void AskShellQuestion(const std::string& title, const std::string& text,
                                  CustomCallback* callback) = 0;
    virtual void HideShellQuestion() = 0;
    virtual void ShowShellText(const std::string& text, CustomCallback* callback) = 0;
    // The child opens the package at the station the loco stands at, with the loot in it or not.
    virtual void OpenPackage(bool holdsLoot) = 0;
    virtual void WinShellGame() = 0;
    virtual void ReleaseTimerHold() = 0;
};
