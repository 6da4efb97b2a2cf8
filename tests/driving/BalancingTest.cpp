/*
 * Checks the question that lets players judge their own balancing, and the list of balancing tasks
 * kept per player. The self-check tests drive a condition against a fake host and read the outcome
 * from the host's pops and lost reasons and from the recorded pause calls. The provider tests sign
 * players in and out of one shared provider whose files lie in a temporary folder, so the store
 * path has to be set before the first sign-in.
 */
#include "DrivingFixture.h"
#include "FakeDrivingHost.h"

#include "content/Localization.h"
#include "driving/balancing/BalancingSelfCheckCondition.h"
#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "engine/render/Label.h"
#include "engine/services/DictionaryFile.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Menu.h"
#include "players/profiles/PlayerProfileData.h"
#include "tests/engine/TemporaryFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class BalancingSelfCheckTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        Enter();
    }
    // Leave() goes first, so the condition gives up its reference while the director and the scene
    // it was entered on still exist.
    void TearDown() override {
        Leave();
        DrivingFixture::TearDown();
    }

    // A fresh self-check entered on a fresh host, as the scene's queue enters it.
    void Enter() {
        pauses.clear();
        // The condition holds on to a plain pointer to this host, so a new host may replace the
        // old one only after Leave() has released the old condition.
        m_host = std::make_unique<FakeDrivingHost>();
        m_layer = engine::Node::create();
        engine::Director::getInstance()->getRunningScene()->addChild(m_layer);
        m_condition = BalancingSelfCheckCondition::create(m_layer, m_host.get(),
                                                          [this](bool paused) { pauses.push_back(paused); });
        m_condition->retain();
        // Switched on before entry, so that finding it off afterwards shows that entry turned it
        // off.
        m_host->speedControlActive = true;
        m_condition->OnEnterCondition();
    }
    void Leave() {
        // Gives back the reference taken in Enter(), before the host goes. An Enter() without a
        // Leave() in between would lose the old pointer and leak that condition.
        m_condition->release();
        m_condition = nullptr;
        m_host.reset();
    }

    std::unique_ptr<FakeDrivingHost> m_host;
    engine::Node* m_layer = nullptr;
    BalancingSelfCheckCondition* m_condition = nullptr;
    // Arguments of the pause callback in call order: true for pausing, false for resuming.
    std::vector<bool> pauses;
};

TEST_F(BalancingSelfCheckTest, TheQuestionPausesTheGameAndStopsTheLever) {
    ASSERT_NE(m_condition->GetQuestion(), nullptr);
    EXPECT_EQ(m_condition->GetQuestion()->getString(), Localization::Instance()->Localize("successfull_balanced"));
    ASSERT_NE(m_condition->GetAnswerMenu(), nullptr);
    EXPECT_EQ(m_condition->GetAnswerMenu()->getChildrenCount(), 2u);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_FALSE(m_host->speedControlActive);
    // The track is not asked: reports change nothing.
    m_host->Report(*m_condition, RailroadTriggerPositionA, true);
    EXPECT_EQ(m_host->pops, 0);
    EXPECT_TRUE(m_host->lostReasons.empty());
}

TEST_F(BalancingSelfCheckTest, YesWinsTheRoundAndNoLosesItOnce) {
    const struct {
        bool balanced;
        int pops;
        std::vector<std::string> lost;
    } cases[] = {{true, 1, {}}, {false, 0, {Localization::Instance()->Localize("lost_due_to_balancing")}}};
    for (const auto& c : cases) {
        // SetUp() has already entered a condition, so each row leaves that one first and starts
        // with a new host and an empty pause list.
        Leave();
        Enter();
        m_condition->Answer(c.balanced);
        // The opposite answer follows at once and has to be ignored. If it counted, the first row
        // would show a lost reason beside its one pop, and the second row a pop beside its loss.
        m_condition->Answer(!c.balanced);
        EXPECT_EQ(m_host->pops, c.pops) << c.balanced;
        EXPECT_EQ(m_host->lostReasons, c.lost) << c.balanced;
        EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << c.balanced;
        m_condition->OnExitCondition();
        EXPECT_EQ(m_condition->GetQuestion(), nullptr);
    }
}

class BalancingTaskProviderTest : public testing::Test {
protected:
    void SetUp() override {
        // The path is set before the sign-in, so that player0's task file is looked for in this
        // test's own folder.
        engine::UserDefault::getInstance().setFilePath(m_folder.path() + "UserDefault.xml");
        provider()->SignInPlayer("player0");
    }
    // The provider is shared by the tests, so the empty id is signed in to keep player0 from
    // staying the current player.
    void TearDown() override { provider()->SignInPlayer(""); }

    static BalancingTaskProvider* provider() { return BalancingTaskProvider::Instance(); }
    static std::vector<std::string> pictures() {
        std::vector<std::string> names;
        for (const BalancingTaskData& task : provider()->GetTasks()) {
            names.push_back(task.picture);
        }
        return names;
    }

    TemporaryFolder m_folder;
};

TEST_F(BalancingTaskProviderTest, APlayersOwnTasksComeFirstInTheOrderTheyWereMade) {
    const std::vector<BalancingTaskData>& builtIn = BalancingTaskProvider::BuiltInTasks();
    ASSERT_EQ(builtIn.size(), 6u);
    EXPECT_EQ(builtIn[0].picture, "ball_small_r_yellow.jpg");
    EXPECT_EQ(builtIn[0].creator, "Felix");
    EXPECT_EQ(builtIn[1].creator, "Jakob");
    EXPECT_EQ(pictures().size(), 6u);

    EXPECT_TRUE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_1.png", ""}));
    EXPECT_TRUE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_2.png", ""}));
    // Saving a known picture again reports success but adds no entry: 6 built-in tasks and 2
    // different pictures make 8, and QTX_1 keeps its place in front of QTX_2.
    EXPECT_TRUE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_1.png", ""}));
    std::vector<std::string> names = pictures();
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], "/data/QTX_1.png");
    EXPECT_EQ(names[1], "/data/QTX_2.png");
    EXPECT_EQ(names[2], "ball_small_r_yellow.jpg");
    const engine::DictionaryFile file = engine::DictionaryFile::read(provider()->pathForUserBalancingTask());
    // The file stores the picture path as the key and as the value.
    EXPECT_EQ(file.getValue("/data/QTX_2.png"), std::optional<std::string>("/data/QTX_2.png"));

    // Another player has none of them; signing the first in again brings them back.
    provider()->SignInPlayer("player1");
    EXPECT_EQ(pictures().size(), 6u);
    provider()->SignInPlayer("player0");
    EXPECT_EQ(pictures().size(), 8u);
}

TEST_F(BalancingTaskProviderTest, ThePlayersTaskFileIsNamedSafelyAfterTheId) {
    const std::string store = engine::UserDefault::getInstance().getFilePath();
    // Letters, digits, '-' and '_' of the id stay as they are; the other characters here become
    // '%' and two hex digits. "a b\c" gives "a%20b%5Cc", and the dots and slashes of "../../etc/x"
    // are replaced too, so the id cannot lead into another folder.
    const struct {
        const char* id;
        const char* fileName;
    } cases[] = {{"player0", "BalancingPathsplayer0.xml"},
                 {"", "BalancingPaths.xml"},
                 {"../../etc/x", "BalancingPaths%2E%2E%2F%2E%2E%2Fetc%2Fx.xml"},
                 {"a b\\c", "BalancingPathsa%20b%5Cc.xml"},
                 {"Jo-Ann_2", "BalancingPathsJo-Ann_2.xml"}};
    for (const auto& c : cases) {
        provider()->SignInPlayer(c.id);
        EXPECT_EQ(provider()->pathForUserBalancingTask(), store + c.fileName) << c.id;
    }
}

TEST_F(BalancingTaskProviderTest, ATaskFileThatCannotBeWrittenLeavesTheListAsItWas) {
    // A folder where the file should be: the write fails.
    std::filesystem::create_directories(provider()->pathForUserBalancingTask());
    // Keeps error output of the failing write out of the test log. The capture has to be ended by
    // GetCapturedStderr() before another one can start.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_3.png", ""}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pictures().size(), 6u);
}

} // namespace
