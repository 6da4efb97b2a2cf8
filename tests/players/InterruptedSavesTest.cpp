/*
 * Kills a process in the middle of saving, again and again, and checks that the data files can
 * still be read in full. The parent first creates the files, then forks a child that saves
 * settings, profiles, tasks and high scores in a loop. After a short random delay it kills the
 * child, waits for it, reads the four files and clears the temporary ones. The child works on the
 * same folder as the parent, so the parent may look at the files only once the child is gone.
 */
#include "engine/services/AtomicFile.h"
#include "engine/services/DictionaryFile.h"
#include "engine/services/XmlDataFile.h"
#include "players/highscores/records/BaseHighScoreDataProvider.h"

#include "tests/support/GameStateTest.h"

#include <tinyxml2.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTrials = 30;

class InterruptedSavesTest : public GameStateTest {
protected:
    std::string path(const std::string& name) const { return folder().path() + name; }

    // The saves a session makes, over and over, until the process is killed (or gives up after a
    // while, so that no child outlives a broken test).
    [[noreturn]] void saveUntilKilled() const {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        engine::UserDefault& settings = engine::UserDefault::getInstance();
        PlayerProfileDataProvider* profiles = PlayerProfileDataProvider::GetInstance();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int round = 0; std::chrono::steady_clock::now() < giveUp; ++round) {
            // The round number goes into the saved data, so the contents keep changing from one
            // save to the next.
            settings.setIntegerForKey("round", round);
            settings.flush();
            // The child inherits the parent's memory through fork, so the profile signed in before
            // the loop is already here. Without one, front() would be undefined.
            PlayerProfileData* profile = profiles->profiles.front().get();
            profile->name = "Ada " + std::to_string(round);
            profiles->updatePlayerProfile(profile);
            engine::DictionaryFile tasks;
            tasks.setValue("round", std::to_string(round));
            tasks.write(path("UserDefault.xmlBalancingPathsplayer0.xml"));
            BaseHighScoreData result;
            result.points = round;
            BaseHighScoreDataProvider::Instance()->saveNewHighScore(result);
        }
        // Leaves without running exit handlers or destructors copied from the parent. The parent
        // then sees a normal exit instead of a signal and fails the trial.
        _exit(0);
    }

    // Reads a file as the next start would; a damaged one would be kept aside and counted.
    void expectWhole(const std::string& name, const char* root) const {
        tinyxml2::XMLDocument document;
        // The root name is part of the check: a readable file with another root does not count as
        // whole.
        const auto status = engine::XmlDataFile::read(path(name), document, {"test", root, "failing"});
        EXPECT_EQ(status, engine::XmlDataFile::Status::Loaded) << name;
    }

    int temporaryFiles() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder().path())) {
            count += engine::AtomicFile::isTemporaryName(entry.path().filename().string()) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(InterruptedSavesTest, AfterAKillEveryFileIsWholeAndTheNextStartRemovesTheLeftovers) {
    // These four lines put each file on disk before the first fork. A child killed after 200
    // microseconds may not have saved anything yet, and the checks would then find files missing.
    SignInNewPlayer("Ada");
    engine::UserDefault::getInstance().flush();
    engine::DictionaryFile().write(path("UserDefault.xmlBalancingPathsplayer0.xml"));
    BaseHighScoreDataProvider::Instance()->InitWithFileName("HighScoreData_0_0_easy");

    // The fixed seed repeats the same delays of 0.2 to 6 milliseconds in each run; where a kill
    // lands still depends on scheduling.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> delay(200, 6000);
    int leftovers = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const pid_t child = ::fork();
        // A failed fork returns -1, and kill with -1 would signal every process it is allowed to
        // reach.
        ASSERT_GE(child, 0);
        if (child == 0) {
            saveUntilKilled();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Shows that the signal ended the child while it was still in its loop, not that it had
        // given up after five seconds.
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial;

        SCOPED_TRACE("trial " + std::to_string(trial));
        expectWhole("UserDefault.xml", "userDefault");
        expectWhole("PlayerProfiles.xml", "PlayerProfiles");
        expectWhole("UserDefault.xmlBalancingPathsplayer0.xml", "dictionary");
        expectWhole("HighScoreData_0_0_easy", "Highscores");
        // Counted before the cleanup, which must bring the number back to zero.
        leftovers += temporaryFiles();
        engine::AtomicFile::removeStaleTemporaryFiles(folder().path());
        EXPECT_EQ(temporaryFiles(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path("UserDefault.xml.damaged")));
    // Only recorded, not checked: whether a kill leaves a temporary file behind is a matter of
    // timing, and none at all is a valid result.
    RecordProperty("temporary_files_left_by_kills", leftovers);
}

} // namespace
