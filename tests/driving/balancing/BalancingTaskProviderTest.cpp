/*
 * Tests the list of balancing tasks, which joins a player's own pictures with six built-in ones,
 * and the file that keeps the own ones. Each test works in its own temporary folder: the settings
 * path is set first and the player signs in afterwards, as the task file lies beside the settings.
 * Saving adds to both list and file, and signing in decides whose tasks are listed. The provider
 * is one shared instance, so the signed-in player would carry over between tests.
 */
#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "engine/services/DictionaryFile.h"
#include "engine/services/UserDefault.h"
#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class BalancingTaskProviderTest : public testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::getInstance().setFilePath(m_folder.path() + "UserDefault.xml");
        provider()->SignInPlayer("player0");
    }
    // Replaces the test's player in the shared provider, which outlives this fixture and its
    // folder.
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
    // The built-in list is fixed and independent of the player, so its six entries are the base
    // for the counts below.
    const std::vector<BalancingTaskData>& builtIn = BalancingTaskProvider::BuiltInTasks();
    ASSERT_EQ(builtIn.size(), 6u);
    EXPECT_EQ(builtIn[0].picture, "ball_small_r_yellow.jpg");
    EXPECT_EQ(builtIn[0].creator, "Felix");
    EXPECT_EQ(builtIn[1].creator, "Jakob");
    EXPECT_EQ(pictures().size(), 6u);

    EXPECT_TRUE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_1.png", ""}));
    EXPECT_TRUE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_2.png", ""}));
    // Saving a picture again succeeds but adds no entry: 2 own and 6 built-in tasks make 8, and
    // QTX_1 keeps its first place.
    EXPECT_TRUE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_1.png", ""}));
    std::vector<std::string> names = pictures();
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], "/data/QTX_1.png");
    EXPECT_EQ(names[1], "/data/QTX_2.png");
    EXPECT_EQ(names[2], "ball_small_r_yellow.jpg");
    const engine::DictionaryFile file = engine::DictionaryFile::read(provider()->pathForUserBalancingTask());
    // The path serves as both key and value in the file.
    EXPECT_EQ(file.getValue("/data/QTX_2.png"), std::optional<std::string>("/data/QTX_2.png"));

    // Another player has none of them; signing the first in again brings them back.
    provider()->SignInPlayer("player1");
    EXPECT_EQ(pictures().size(), 6u);
    provider()->SignInPlayer("player0");
    EXPECT_EQ(pictures().size(), 8u);
}

TEST_F(BalancingTaskProviderTest, ThePlayersTaskFileIsNamedSafelyAfterTheId) {
    const std::string store = engine::UserDefault::getInstance().getFilePath();
    // Letters, digits, hyphen and underscore stay as they are; the other characters become a per
    // cent sign and their hex code. A slash turns into %2F, so an id with folder steps in it still
    // gives a single file name inside the store.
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
    // The settings sit below a plain file: no folder can be made there, so the task file cannot be written.
    m_folder.write("blocked", "");
    engine::UserDefault::getInstance().setFilePath(m_folder.path() + "blocked/UserDefault.xml");
    // Signing in again after the path change makes the provider work with the new location.
    provider()->SignInPlayer("player0");
    // Keeps whatever the failed write prints out of the test log; the captured text is dropped.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(provider()->SaveBalancingTaskDataToUserDefaults({"/data/QTX_3.png", ""}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pictures().size(), 6u);
}

} // namespace
