/*
 * Runs the real game program as a child process through its first start and judges it from
 * outside. The packs are built once for the whole suite; each case then starts a server, writes
 * settings and a script into its own folder, and waits for the game to end. The exit code tells
 * whether the script held, and the content folder tells whether the packs arrived. If the content
 * tree was not generated, the cases are skipped.
 */
#include "app/state/AssetSource.h"

#include "tests/download/ChildProcess.h"
#include "tests/support/GameStateTest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A loopback UDP port nobody listens on: the game talks to no station and so goes online.
int UnusedStationPort() {
    // The address is zeroed, so its port is 0 and bind picks a free one, which getsockname then
    // reads back. Closing the socket leaves the port without a listener. The port is stored in
    // network byte order, hence the conversion on return.
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// With servePacks false the server offers an empty folder, so even the list is missing. The script
// is what the game is told to do and expect, and downloaded is whether both checked folders must
// exist afterwards.
struct FirstStartCase {
    const char* what;
    bool servePacks;
    std::vector<std::string> serverOptions;
    const char* script;
    bool downloaded;
};

// The whole game on a fresh content folder, headless, against packs that assetgen made of the
// generated content tree and a loopback web server.
class FirstStartTest : public GameStateTest, public testing::WithParamInterface<FirstStartCase> {
protected:
    // Building the packs is shared by all cases. The process id in the folder name keeps test
    // programs that run at the same time apart.
    static void SetUpTestSuite() {
        if (!RAILPLAY_CONTENT_BUILT) {
            return;
        }
        s_packs = fs::temp_directory_path() / ("railplay-packs-" + std::to_string(::getpid()));
        ASSERT_EQ(
            childprocess::Run({ASSETGEN_BIN, "--out", RAILPLAY_CONTENT_DIR, "--packs", s_packs.string()}), 0);
    }

    // Without a content tree the path is still empty and nothing is removed. The form with an
    // error code keeps a failed removal from throwing during the clean-up.
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(s_packs, ignored);
    }

    static fs::path s_packs;
};

fs::path FirstStartTest::s_packs;

TEST_P(FirstStartTest, PlaysThroughTheDownload) {
    if (!RAILPLAY_CONTENT_BUILT) {
        GTEST_SKIP() << "the content tree is not generated in this build";
    }
    const FirstStartCase& c = GetParam();
    fs::create_directories(folder().path() + "empty");
    std::vector<std::string> options = {"--root",
                                        c.servePacks ? s_packs.string() : folder().path() + "empty"};
    options.insert(options.end(), c.serverOptions.begin(), c.serverOptions.end());
    PackServer server(options, folder().path() + "server.log");
    ASSERT_NE(server.Port(), 0);
    // The game reads its settings from the data folder at launch: a stalled transfer fails soon.
    engine::UserDefault::getInstance().setIntegerForKey(AssetSource::kStallSecondsKey, 2);
    // The game is another process and cannot see values held in memory here, so they must be on
    // disk before it starts. Its data folder below is the folder of this test.
    ASSERT_TRUE(engine::UserDefault::getInstance().flush());
    const std::string script = folder().write("first_start.scenario", c.script);
    const std::string content = folder().path() + "content";
    // The child inherits these variables, so SDL opens neither a window nor a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Waits until the game ends. The language is fixed to English because the scripts compare
    // English texts and the voice folder checked below is the English one.
    const int result = childprocess::Run(
        {RAILPLAY_BIN, "--headless", "--station", "127.0.0.1:" + std::to_string(UnusedStationPort()),
         "--seed", "7", "--lang", "en", "--data-dir", folder().path(), "--assets", RAILPLAY_CONTENT_DIR,
         "--download-content", content, "--asset-server", server.URL(), "--script", script},
        folder().path() + "game.log");
    EXPECT_EQ(result, 0) << TemporaryFolder::read(folder().path() + "game.log") << server.Log();
    // One folder from a picture pack and one from a voice pack: either both have arrived or, when
    // the list is missing, neither.
    EXPECT_EQ(fs::exists(content + "/Common/resources-phonehd"), c.downloaded);
    EXPECT_EQ(fs::exists(content + "/AUDIO/ORBA Park/FG1/en"), c.downloaded);
}

// The cut-off case goes through the failure on purpose: the script expects the message, taps the
// retry button and must then reach the same scene as an undisturbed start. With the list missing,
// the game has to stay in the download scene.
INSTANTIATE_TEST_SUITE_P(
    Servers, FirstStartTest,
    testing::Values(FirstStartCase{"fresh", true, {}, "wait-download 60\nwait-scene IntroScene 5\n", true},
                    FirstStartCase{"pack_cut_off",
                                   true,
                                   {"--cut-first-pack"},
                                   "wait-download 60\n"
                                   "expect-text The data could not be downloaded\n"
                                   "tap DownloadRetryButton\n"
                                   "wait-download 60\n"
                                   "wait-scene IntroScene 5\n",
                                   true},
                    FirstStartCase{"list_missing",
                                   false,
                                   {},
                                   "wait-download 60\n"
                                   "expect-text The download list could not be fetched\n"
                                   "expect-scene DownloadCommonScene\n",
                                   false}),
    [](const testing::TestParamInfo<FirstStartCase>& info) { return std::string(info.param.what); });

} // namespace
