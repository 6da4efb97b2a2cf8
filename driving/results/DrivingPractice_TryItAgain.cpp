/*
 * Takes an attempt from the current player after a lost round and, on OK, starts another level or
 * opens the final scores. init chooses the text and the clip by what is left after the deduction,
 * and the base class's onEnter brings that text into the popup. CustomCallbackCall passes the turn
 * on before it decides how the game continues.
 */
#include "driving/results/DrivingPractice_TryItAgain.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "driving/results/DrivingPractice_EndValuationScreen.h"
#include "engine/scene/Director.h"

namespace {

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

void OpenEndScreen(LevelData* level) {
    if (engine::Scene* end = DrivingPractice_EndValuationScreen::createScene(level)) {
        engine::Director::getInstance()->replaceScene(end);
    }
}

// Prefers the level stored with the player, as players can be at different rounds. If that is
// missing the fallback is started, so it must not be null.
void StartLevelOf(RuntimeData* runtime, LevelData* fallback) {
    LevelData* level = runtime != nullptr && runtime->level != nullptr ? runtime->level : fallback;
    level->StartLevel();
}

} // namespace

DrivingPractice_TryItAgain* DrivingPractice_TryItAgain::create(LevelData* level, const std::string& text) {
    return engine::createAutoreleased<DrivingPractice_TryItAgain>(level, text);
}

engine::Scene* DrivingPractice_TryItAgain::createScene(LevelData* level, const std::string& text) {
    return createSceneWithLayer(create(level, text));
}

bool DrivingPractice_TryItAgain::init() {
    if (!DrivingLostScene::init()) {
        return false;
    }
    setName("DrivingPractice_TryItAgain");
    GOD* god = GOD::Instance();
    RuntimeData* runtime = god->GetCurrentPlayersRuntimeData();
    // The attempt is removed before the rest is checked, so losing the last one gives the text for
    // no attempts left. A player without results is treated the same way.
    if (runtime != nullptr) {
        runtime->RemoveAttempt();
    }
    const bool attemptsLeft = runtime != nullptr && runtime->HasAttemptsLeft();
    if (god->PlayerCount() >= 2) {
        SetText(attemptsLeft ? L("try_task_in_next_draft")
                             : L("no_attempts_left_mp") + "\n" + L("game_ends_if_all_player_finished"));
        SpeakText(attemptsLeft ? "try_task_in_next_draft.mp3" : "no_attempts_left_mp.mp3");
    } else {
        SetText(attemptsLeft ? L("try_again") : L("no_more_attempts_left"));
        SpeakText(attemptsLeft ? "try_again.mp3" : "no_more_attempts_left.mp3");
    }
    return true;
}

void DrivingPractice_TryItAgain::CustomCallbackCall() {
    GOD* god = GOD::Instance();
    // Read before the turn passes on, because afterwards the current results may be another
    // player's.
    RuntimeData* remembered = god->GetCurrentPlayersRuntimeData();
    LevelData* rememberedLevel =
        remembered != nullptr && remembered->level != nullptr ? remembered->level : GetLevel();
    god->SetNextPlayerAsCurrentPlayer();
    if (god->PlayerCount() < 2) {
        // Alone, the player's own attempts decide. With two or more, the game continues until
        // IsGameOver, even when the player who just lost is out.
        if (remembered != nullptr && remembered->HasAttemptsLeft()) {
            StartLevelOf(god->GetCurrentPlayersRuntimeData(), GetLevel());
        } else {
            OpenEndScreen(rememberedLevel);
        }
        return;
    }
    if (god->IsGameOver()) {
        OpenEndScreen(rememberedLevel);
        return;
    }
    StartLevelOf(god->GetCurrentPlayersRuntimeData(), GetLevel());
}
