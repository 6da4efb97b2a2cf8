/*
 * Exercises real transfers from start to stored files: SetUp has assetgen build packs, a test
 * serves them with PackServer, and DownloadManager fetches them in the background. Its reports
 * wait in the main thread queue until the test drains it, and observers then note the name of the
 * outcome. A test therefore joins the work first, drains second and compares last. The same
 * pattern serves for the reachability check of InternetHelper.
 */
#include "app/state/AssetSource.h"
#include "download/DownloadManager.h"
#include "download/InternetHelper.h"
#include "download/ProgressData.h"
#include "engine/base/Value.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include "tests/download/ChildProcess.h"
#include "tests/support/GameStateTest.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Transfers against a loopback server started by the test, serving packs that assetgen made from
// a small content tree. A stalled transfer gives up after a second.
class DownloadServerTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        folder().write("content/Resources_Gen/Common/resources-phonehd/a.png", "picture");
        // One repeated letter in a known count lets the unpacked file be compared as a whole
        // later.
        folder().write("content/AUDIO/Driving/engine.mp3", std::string(200000, 'e'));
        folder().write("content/AUDIO/ORBA Detektiv/DG1/en/voice.mp3", "voice");
        ASSERT_EQ(childprocess::Run({ASSETGEN_BIN, "--out", folder().path() + "content", "--packs",
                                     folder().path() + "packs"},
                                    log()),
                  0);
        engine::UserDefault::getInstance().setIntegerForKey(AssetSource::kStallSecondsKey, 1);
        // Each outcome stores its name in m_heard, so the value is that of the latest delivered
        // report and stays empty while there is none. Progress reports are not among the names and
        // cannot overwrite it.
        for (const char* name : {DownloadManager::kXMLFinished, DownloadManager::kXMLFailed,
                                 DownloadManager::kFinished, DownloadManager::kFailed}) {
            engine::NotificationCenter::getInstance().addObserver(
                this, name, [this, name](engine::Ref*) { m_heard = name; });
        }
    }

    void TearDown() override {
        // The observers refer to this fixture, and some to local variables of a test, while the
        // notification centre lives on. Those that a test added are registered under the same
        // owner and go with this call.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        GameStateTest::TearDown();
    }

    // One file for assetgen, openssl and the server, so a failed check can print all that
    // happened.
    std::string log() const { return folder().path() + "log.txt"; }
    // Ends in a slash, because the tests append file names to it directly.
    std::string destination() const { return folder().path() + "downloaded/"; }

    // Makes a certificate for 127.0.0.1 and its key; the certificate is its own authority.
    void MakeCertificate() {
        // The client connects by address, so the certificate names the IP as its alternative name.
        // The key has no passphrase, so that the server can start unattended.
        ASSERT_EQ(
            childprocess::Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                               "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                               folder().path() + "key.pem", "-out", folder().path() + "cert.pem"},
                              log()),
            0);
    }

    // The first report the transfer posts, delivered on this (the main) thread.
    std::string Heard(DownloadManager& downloads) {
        // The join makes sure that the transfer has queued its reports; without it the drain could
        // find nothing. m_heard is not cleared here, so a second call in one test sees the old
        // name until a new report replaces it.
        downloads.Join();
        engine::MainThreadQueue::getInstance().drain();
        return m_heard;
    }

    std::string m_heard;
};

// The server options are added to the pack folder that all cases share. The expected outcome also
// decides whether the file may exist afterwards.
struct ListCase {
    const char* what;
    std::vector<std::string> serverOptions;
    const char* scheme;
    const char* file;
    bool trustTestCertificate;
    const char* heard;
};

class DownloadListFetchTest : public DownloadServerTest, public testing::WithParamInterface<ListCase> {};

TEST_P(DownloadListFetchTest, EndsInOneReport) {
    const ListCase& c = GetParam();
    std::vector<std::string> options = {"--root", folder().path() + "packs"};
    options.insert(options.end(), c.serverOptions.begin(), c.serverOptions.end());
    // The certificate files must exist before the server is started with their paths, and before
    // the client is told to trust them.
    if (std::string(c.scheme) == "https") {
        MakeCertificate();
        options.insert(options.end(),
                       {"--cert", folder().path() + "cert.pem", "--key", folder().path() + "key.pem"});
    }
    // The certificate vouches for itself, so naming it as the authority file is enough to make the
    // server known. Without this setting the same server is refused.
    if (c.trustTestCertificate) {
        engine::UserDefault::getInstance().setStringForKey(AssetSource::kCAFileKey,
                                                           folder().path() + "cert.pem");
    }
    PackServer server(options, log());
    ASSERT_NE(server.Port(), 0) << server.Log();
    DownloadManager downloads;
    downloads.LoadXMLFile(server.URL(c.scheme) + c.file, destination());
    EXPECT_EQ(Heard(downloads), c.heard) << server.Log();
    // A file may stay only if it was accepted as a list. In the not_xml case the server does
    // deliver data.zip, but as it is no list it must not be left in the folder.
    const bool stored = fs::exists(destination() + c.file);
    EXPECT_EQ(stored, std::string(c.heard) == DownloadManager::kXMLFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, DownloadListFetchTest,
    testing::Values(
        ListCase{"plain", {}, "http", "1.5.xml", false, DownloadManager::kXMLFinished},
        ListCase{"missing", {}, "http", "2.0.xml", false, DownloadManager::kXMLFailed},
        ListCase{"not_xml", {}, "http", "data.zip", false, DownloadManager::kXMLFailed},
        ListCase{"silent", {"--silent"}, "http", "1.5.xml", false, DownloadManager::kXMLFailed},
        ListCase{"unknown_certificate", {}, "https", "1.5.xml", false, DownloadManager::kXMLFailed},
        ListCase{"trusted_certificate", {}, "https", "1.5.xml", true, DownloadManager::kXMLFinished}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.what); });

// The option cuts off the first pack request alone, so one server gives both a failure and, on the
// second request, a complete pack.
TEST_F(DownloadServerTest, APackCutOffFailsWithoutTraceAndTheNextTryCompletes) {
    PackServer server({"--root", folder().path() + "packs", "--cut-first-pack"}, log());
    ASSERT_NE(server.Port(), 0) << server.Log();
    DownloadManager downloads;
    downloads.LoadAssets(server.URL() + "data.zip", destination(), "AUDIO/Driving");
    EXPECT_EQ(Heard(downloads), DownloadManager::kFailed);
    // The check throws if the folder does not exist, so it also relies on the failed try having
    // created the destination.
    EXPECT_TRUE(fs::is_empty(destination())) << "neither the part nor a staging folder is left";

    int lastBytes = 0;
    // Added after the failed try, so the count belongs to the second transfer alone.
    engine::NotificationCenter::getInstance().addObserver(
        this, DownloadManager::kProgressChanged,
        [&lastBytes](engine::Ref* object) { lastBytes = dynamic_cast<ProgressData*>(object)->bytes; });
    downloads.LoadAssets(server.URL() + "data.zip", destination(), "AUDIO/Driving");
    EXPECT_EQ(Heard(downloads), DownloadManager::kFinished);
    EXPECT_EQ(TemporaryFolder::read(destination() + "AUDIO/Driving/engine.mp3"), std::string(200000, 'e'));
    // The last progress value is the size of the zip as transferred, not that of the unpacked
    // file.
    EXPECT_EQ(static_cast<std::uintmax_t>(lastBytes), fs::file_size(folder().path() + "packs/data.zip"));
}

// The limited rate keeps the transfer busy beyond the short wait, so the cancel meets it in the
// middle.
TEST_F(DownloadServerTest, ATransferStillRunningWhenCancelledReportsNothing) {
    PackServer server({"--root", folder().path() + "packs", "--rate", "20000"}, log());
    ASSERT_NE(server.Port(), 0) << server.Log();
    DownloadManager downloads;
    downloads.LoadAssets(server.URL() + "data.zip", destination(), "AUDIO/Driving");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    downloads.Cancel();
    // Anything the cancelled transfer had queued would be delivered here and show up in m_heard.
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(m_heard, "");
    EXPECT_FALSE(fs::exists(destination() + "AUDIO"));
}

// The leftovers carry the name beginnings .download- and .unpacking-, a file and a folder with
// content. Only these may go; a finished pack beside them stays.
TEST_F(DownloadServerTest, LeftoversOfAKilledRunAreRemoved) {
    folder().write("downloaded/.download-abc123.zip", "half a pack");
    folder().write("downloaded/.unpacking-def456/Common/a.png", "half a folder");
    folder().write("downloaded/Common/kept.png", "a finished pack");
    DownloadManager::RemoveLeftovers(destination());
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(destination())) {
        left.push_back(entry.path().lexically_relative(destination()).string());
    }
    // One folder with one file remains, and the iterator names a folder before its content, so the
    // order is fixed without sorting.
    EXPECT_EQ(left, (std::vector<std::string>{"Common", "Common/kept.png"}));
}

TEST_F(DownloadServerTest, TheServerIsReachableWhenItAnswersAtAll) {
    // Two flags keep a report that says no apart from a report that never came.
    bool answered = false;
    bool available = false;
    engine::NotificationCenter::getInstance().addObserver(
        this, InternetHelper::kNotification, [&](engine::Ref* object) {
            answered = true;
            available = dynamic_cast<engine::BoolValue*>(object)->get();
        });
    {
        PackServer server({"--root", folder().path() + "packs"}, log());
        InternetHelper internet;
        // The folder does not exist on the server, so the answer is an error, and that still
        // counts as reachable.
        internet.checkInternetConnection(server.URL() + "no/such/folder/");
        internet.Join();
        engine::MainThreadQueue::getInstance().drain();
        EXPECT_TRUE(answered && available);
    }
    PackServer silent({"--silent"}, log());
    // Only this flag is reset: available is still true from the first server, so finding it false
    // below proves that the second report wrote it.
    answered = false;
    InternetHelper internet;
    internet.checkInternetConnection(silent.URL());
    internet.Join();
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(available);
}

} // namespace
