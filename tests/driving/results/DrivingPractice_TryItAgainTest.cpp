/*
 * Shows the screen after a lost drive and checks that it takes one attempt from the player, tells
 * what comes next and leads there on OK. With attempts left a single player gets the same level
 * again; in a game of two the other player's level opens, even when this player has run out. A
 * single player without attempts reaches the end screen.
 */
#include "tests/driving/FlowSceneTest.h"

#include "driving/results/DrivingPractice_TryItAgain.h"
#include "engine/render/Label.h"
#include "menus/frame/PopupController.h"

#include <string>
#include <vector>

namespace {

struct TryCase {
    const char* name;
    int players;
    int attempts;
    std::string text;
    // What OK leads to: the level of this player, or the end screen when -1.
    int nextPlayer;
    std::string spokenClip;
};

class TryItAgain : public FlowSceneTest, public testing::WithParamInterface<TryCase> {};

TEST_P(TryItAgain, TakesAnAttemptAndTellsWhatFollows) {
    const TryCase& c = GetParam();
    std::vector<RuntimeData*> runtimes = playGame(c.players, c.attempts);
    LevelData* first = addLevel(1);
    LevelData* second = addLevel(2);
    runtimes[0]->level = first;
    if (c.players > 1) {
        runtimes[1]->level = second;
    }
    // Recording has to be on before OK is tapped, as m_taskOpened is what shows which level was
    // opened.
    recordTaskScenes();
    director()->runWithScene(DrivingPractice_TryItAgain::createScene(first, L("lost_due_to_precision")));
    step();
    EXPECT_EQ(runtimes[0]->GetAttemptsLeft(), c.attempts - 1);
    auto* screen = dynamic_cast<DrivingPractice_TryItAgain*>(find("DrivingPractice_TryItAgain"));
    ASSERT_NE(screen, nullptr);
    std::string text;
    // Splits the keys at '|' and joins their translations with line breaks. For "a|b" end is 1 and
    // start becomes 2; the second pass finds no further '|', so start is set to the size plus one,
    // here 4, which ends the loop.
    for (size_t start = 0; start <= c.text.size();) {
        const size_t end = c.text.find('|', start);
        const std::string key =
            c.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        text += (text.empty() ? "" : "\n") + L(key.c_str());
        start = end == std::string::npos ? c.text.size() + 1 : end + 1;
    }
    EXPECT_EQ(screen->GetPopupController()->GetTitleLabel()->getString(), L("lost"));
    EXPECT_EQ(screen->GetPopupController()->GetDescriptionLabel()->getString(), text);
    EXPECT_EQ(spokenClips(), std::vector<std::string>{c.spokenClip})
        << "what follows, not the drive's reason";

    ASSERT_TRUE(tap(PopupController::kOkImage));
    step();
    if (c.nextPlayer < 0) {
        EXPECT_NE(find("DrivingPractice_EndValuationScreen"), nullptr);
        EXPECT_TRUE(m_taskOpened.empty());
        // Leaving here keeps -1 from being cast to size_t and used as an index below.
        return;
    }
    ASSERT_EQ(m_taskOpened.size(), 1u);
    EXPECT_EQ(m_taskOpened.front(), runtimes[static_cast<size_t>(c.nextPlayer)]->level);
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, TryItAgain,
    testing::Values(
        TryCase{"onePlayerTriesAgain", 1, 3, "try_again", 0, "try_again.mp3"},
        TryCase{"onePlayerLastAttempt", 1, 1, "no_more_attempts_left", -1, "no_more_attempts_left.mp3"},
        TryCase{"twoPlayersNextDraft", 2, 2, "try_task_in_next_draft", 1, "try_task_in_next_draft.mp3"},
        TryCase{"twoPlayersOutOfAttempts", 2, 1, "no_attempts_left_mp|game_ends_if_all_player_finished", 1,
                "no_attempts_left_mp.mp3"}),
    [](const testing::TestParamInfo<TryCase>& info) { return info.param.name; });

} // namespace
