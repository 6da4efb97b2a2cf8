#pragma once

#include "games/park/memory/DrivingMemoryRuntimeData.h"
#include "games/park/memory/MemoryGameHost.h"

#include <string>
#include <vector>

// The memory game's scene as its round sees it: texts, questions and lives are recorded, one
// player's record is kept, and passing the turn is counted.
class FakeMemoryGame : public MemoryGameHost {
public:
    struct Text {
        std::string text;
        CustomCallback* callback;
    };

    void PushText(const std::string& text, CustomCallback* callback) override {
        texts.push_back({text, callback});
    }
    void AskQuestion(const std::string& title, const std::string& text, CustomCallback*) override {
        questions.push_back(title + "|" + text);
        questionShown = true;
    }
    void HideQuestion() override { questionShown = false; }
    RuntimeData* GetCurrentPlayersRuntimeData() override { return &runtime; }
    void ShowLives(int lives) override { shownLives.push_back(lives); }
    void ChangeToNextPlayer() override { ++turnsPassed; }

    // The text queue worked through: every callback given with the texts hears it, once.
    void ConfirmTexts() {
        std::vector<Text> confirmed;
        confirmed.swap(texts);
        for (const Text& text : confirmed) {
            if (text.callback != nullptr) {
                text.callback->CustomCallbackCall();
            }
        }
    }
    std::string LastText() const { return texts.empty() ? std::string() : texts.back().text; }

    DrivingMemoryRuntimeData runtime{nullptr};
    std::vector<Text> texts;
    std::vector<std::string> questions;
    bool questionShown = false;
    std::vector<int> shownLives;
    int turnsPassed = 0;
};
