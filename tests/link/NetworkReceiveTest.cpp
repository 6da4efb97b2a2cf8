/*
 * Feeds raw station datagrams into a Network and checks which notifications come out and when. A
 * test passes bytes through receive, which may queue detector reports, then calls frame, which
 * advances the clock with update and hands back what the recorder caught since the previous frame.
 * The byte constants and post builders at the top let a test state the expected list in one
 * expression. Network keeps the last stored datagram, the report queue and the answer clock
 * between calls, so the order of receive and frame calls within a test matters.
 */
#include "NotificationRecorder.h"
#include "TemporarySettings.h"
#include "engine/base/AutoreleasePool.h"
#include "link/Network.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Post = NotificationRecorder::Post;

// Byte 0 is the record length 8, byte 2 the header 0xA4 of a detector report, bytes 5 and 6 the
// address with the low byte first, and byte 7 the occupied flag. Address 3 reads as position C.
const Datagram kOccupiedC = {0x08, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x01};
const Datagram kFreeC = {0x08, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x00};
const Datagram kOccupiedA = {0x08, 0x00, 0xA4, 0x00, 0x01, 0x01, 0x00, 0x01};
const Datagram kHardwareInfo = {0x06, 0x00, 0x1A, 0x00, 0x01, 0x02};
const Datagram kLocoInformation = {0x0A, 0x00, 0x40, 0x00, 0xEF, 0x00, 0x03, 0x04, 0x80, 0x00};
const Datagram kUnknown = {0x05, 0x00, 0x51, 0x00, 0x07};

const Post kBackOnTrack = NotificationRecorder::plain("NotificationLocoBackOnTrack");
const Post kNoEcho = NotificationRecorder::plain("NotificationNoKeepAliveEchoReceived");

// Lists the posts of one report in the order they are expected: the detector report, the trigger
// of its position, then the change of the last detector data. A null trigger leaves two posts,
// which is the case for a report without a position.
std::vector<Post> reportPosts(int position, bool occupied, int tag, const char* trigger) {
    std::vector<Post> posts = {
        NotificationRecorder::report("NotificationGetLocoNetDetector", position, occupied, tag)};
    if (trigger) {
        posts.push_back(NotificationRecorder::trigger(trigger, occupied));
    }
    posts.push_back(
        NotificationRecorder::report("NOTIFICATION_CHANGE_LAST_DETECTOR_DATA", position, occupied, tag));
    return posts;
}

std::vector<Post> concat(std::vector<Post> first, const std::vector<Post>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The receive rules and the per-frame update, fed directly without a socket.
class NetworkReceive : public testing::Test {
protected:
    // The resolver is static and a test's lambda refers to that test's locals, so it is removed
    // before the next test runs. Clearing the pool keeps autoreleased objects from outliving the
    // test.
    ~NetworkReceive() override {
        DetectorData::setTagPositionResolver({});
        engine::AutoreleasePool::getInstance().clear();
    }

    void receive(const Datagram& bytes) { network.HandleReceiveData(bytes.data(), bytes.size()); }
    std::vector<Post> frame(float dt = 1.0f / 60) {
        network.update(dt);
        return recorder.take();
    }

    // Declaration order counts: the settings file is in place and the recorder is listening before
    // the network is constructed, and the network is destroyed first.
    TemporarySettings settings;
    NotificationRecorder recorder;
    Network network;
};

TEST_F(NetworkReceive, FirstReportPostsBackOnTrackThenTheReportInTheSameFrame) {
    receive(kOccupiedC);
    EXPECT_TRUE(network.isConnectedWithLoco());
    EXPECT_EQ(frame(),
              concat({kBackOnTrack}, reportPosts(2, true, 0, "NotificationRailroadTriggerCChanged")));
    EXPECT_EQ(frame(), std::vector<Post>{});
}

TEST_F(NetworkReceive, IdenticalRepeatRefreshesButIsNotQueuedAgain) {
    receive(kOccupiedC);
    receive(kOccupiedC);
    EXPECT_EQ(network.GetQueuedReportCount(), 1u);
    frame();
    EXPECT_EQ(frame(0.4f), std::vector<Post>{});
    receive(kOccupiedC);
    // The repeat restarted the answer clock: 0.4 s more is still within the timeout.
    EXPECT_EQ(frame(0.4f), std::vector<Post>{});
    EXPECT_TRUE(network.isConnectedWithLoco());
    // 0.4 s plus 0.2 s since the repeat is 0.6 s, past the half second allowed without an answer.
    EXPECT_EQ(frame(0.2f), std::vector<Post>{kNoEcho});
}

TEST_F(NetworkReceive, LocoInformationIsIgnoredCompletely) {
    receive(kOccupiedC);
    frame();
    // Ignored: it neither breaks the repeat chain nor counts as an answer.
    receive(kLocoInformation);
    receive(kOccupiedC);
    EXPECT_EQ(network.GetQueuedReportCount(), 0u);

    Network fresh;
    fresh.HandleReceiveData(kLocoInformation.data(), kLocoInformation.size());
    EXPECT_FALSE(fresh.isConnectedWithLoco());
}

TEST_F(NetworkReceive, UnknownHeaderIsStoredButNotAnAnswer) {
    receive(kUnknown);
    EXPECT_FALSE(network.isConnectedWithLoco());
    EXPECT_EQ(frame(0.5f), std::vector<Post>{kNoEcho});
    receive(kOccupiedC);
    receive(kUnknown);
    // The unknown datagram replaced the last one, so the same report is new again.
    receive(kOccupiedC);
    EXPECT_EQ(network.GetQueuedReportCount(), 2u);
}

TEST_F(NetworkReceive, HardwareInformationIsAnAnswerWithoutReport) {
    receive(kHardwareInfo);
    EXPECT_EQ(frame(), std::vector<Post>{kBackOnTrack});
    EXPECT_EQ(network.GetQueuedReportCount(), 0u);
}

TEST_F(NetworkReceive, SilencePostsMissingEchoEveryHalfSecond) {
    std::vector<Post> posts;
    // 62 steps of 1/60 s make about 1.03 s, which covers two half-second periods. The two steps
    // beyond 60 leave room for float rounding, and a third period would need 1.5 s.
    for (int i = 0; i < 62; ++i) {
        const std::vector<Post> step = frame(1.0f / 60);
        posts.insert(posts.end(), step.begin(), step.end());
    }
    EXPECT_EQ(posts, (std::vector<Post>{kNoEcho, kNoEcho}));
    EXPECT_FALSE(network.isConnectedWithLoco());

    receive(kHardwareInfo);
    EXPECT_EQ(frame(), std::vector<Post>{kBackOnTrack});
    EXPECT_EQ(frame(0.5f), std::vector<Post>{kNoEcho});
    EXPECT_FALSE(network.isConnectedWithLoco());
}

TEST_F(NetworkReceive, DebugSettingSilencesTheMissingEcho) {
    // The setting changes after the network was constructed, so it has to be read while running.
    // It mutes the notification but not the loss of connection, which is why the next answer posts
    // back on track again.
    engine::UserDefault::getInstance().setBoolForKey("USER_DEFAULTS_ACTIVATE_DEBUG_BUTTONS", true);
    receive(kHardwareInfo);
    frame();
    EXPECT_EQ(frame(0.5f), std::vector<Post>{});
    EXPECT_FALSE(network.isConnectedWithLoco());
    receive(kOccupiedC);
    EXPECT_EQ(frame(),
              concat({kBackOnTrack}, reportPosts(2, true, 0, "NotificationRailroadTriggerCChanged")));
}

TEST_F(NetworkReceive, ReportsArePostedOnePerFrameInArrivalOrder) {
    receive(kOccupiedC);
    receive(kFreeC);
    receive(kOccupiedA);
    EXPECT_EQ(frame(),
              concat({kBackOnTrack}, reportPosts(2, true, 0, "NotificationRailroadTriggerCChanged")));
    EXPECT_EQ(frame(), reportPosts(2, false, 0, "NotificationRailroadTriggerCChanged"));
    EXPECT_EQ(frame(), reportPosts(0, true, 0, "NotificationRailroadTriggerAChanged"));
    EXPECT_EQ(frame(), std::vector<Post>{});
}

TEST_F(NetworkReceive, ClearBufferDropsQueuedReports) {
    receive(kOccupiedC);
    receive(kFreeC);
    network.clearBuffer();
    // Clearing drops the two reports but not the connection they proved, so back on track is still
    // posted.
    EXPECT_EQ(frame(), std::vector<Post>{kBackOnTrack});
}

TEST_F(NetworkReceive, PackedRecordsAreHandledOneByOne) {
    Datagram packed = kOccupiedC;
    packed.insert(packed.end(), kLocoInformation.begin(), kLocoInformation.end());
    packed.insert(packed.end(), kOccupiedC.begin(), kOccupiedC.end());
    packed.insert(packed.end(), kOccupiedA.begin(), kOccupiedA.end());
    receive(packed);
    // The second C report is an identical repeat: the loco information between them was ignored.
    EXPECT_EQ(network.GetQueuedReportCount(), 2u);
    EXPECT_EQ(frame(),
              concat({kBackOnTrack}, reportPosts(2, true, 0, "NotificationRailroadTriggerCChanged")));
    EXPECT_EQ(frame(), reportPosts(0, true, 0, "NotificationRailroadTriggerAChanged"));
}

// The last record alone cannot detect this repeat: the packed datagram starts with A and ends with
// free C, so its first record would look new. The whole datagram has to be compared.
TEST_F(NetworkReceive, PackedDatagramRepeatedByteForByteIsNotQueuedAgain) {
    Datagram packed = kOccupiedA;
    packed.insert(packed.end(), kFreeC.begin(), kFreeC.end());
    receive(packed);
    EXPECT_EQ(network.GetQueuedReportCount(), 2u);
    frame();
    frame();
    EXPECT_EQ(frame(0.4f), std::vector<Post>{});
    // The station's heartbeat, with its answer to our keep-alive in between.
    receive(kLocoInformation);
    receive(packed);
    EXPECT_EQ(network.GetQueuedReportCount(), 0u);
    EXPECT_EQ(frame(0.4f), std::vector<Post>{});
    // Anything else in between makes the packed datagram new again.
    receive(kHardwareInfo);
    receive(packed);
    EXPECT_EQ(network.GetQueuedReportCount(), 2u);
}

TEST_F(NetworkReceive, DatagramIsCutToSixtyFourBytes) {
    Datagram packed;
    for (int i = 0; i < 9; ++i) {
        // Nine records of 8 bytes are 72 bytes; the cut at 64 keeps eight. The addresses run 1, 2,
        // 3, 4, 5, 1 and so on, so that neighbours differ and no record is dropped as a repeat.
        packed.insert(packed.end(),
                      {0x08, 0x00, 0xA4, 0x00, 0x01, static_cast<std::uint8_t>(1 + i % 5), 0x00, 0x01});
    }
    receive(packed);
    EXPECT_EQ(network.GetQueuedReportCount(), 8u);
}

struct TagCase {
    const char* name;
    Datagram bytes;
    // What the resolver answers for this report; nullopt leaves the position as parsed.
    std::optional<RailroadTriggerPosition> resolved;
    std::vector<Post> posts;
};

TEST_F(NetworkReceive, TagReportsTakeThePositionOfTheirActionPoint) {
    const TagCase cases[] = {
        {"tag of action point C",
         {0x08, 0x00, 0xA4, 0x00, 0x20, 0x13, 0x00, 0x00},
         RailroadTriggerPositionC,
         reportPosts(2, true, 0x13, "NotificationRailroadTriggerCChanged")},
        {"tag of no action point",
         {0x08, 0x00, 0xA4, 0x00, 0x21, 0x14, 0x00, 0x00},
         std::nullopt,
         reportPosts(-1, false, 0x14, nullptr)},
        {"address report keeps its position",
         {0x08, 0x00, 0xA4, 0x00, 0x01, 0x04, 0x00, 0x01},
         std::nullopt,
         reportPosts(3, true, 0, "NotificationRailroadTriggerDChanged")},
        {"an action point with tag 0 claims address reports",
         {0x08, 0x00, 0xA4, 0x00, 0x01, 0x04, 0x00, 0x00},
         RailroadTriggerPositionE,
         reportPosts(4, false, 0, "NotificationRailroadTriggerEChanged")},
    };
    // Uses up the back-on-track post, so that the frames in the loop hold just the posts of their
    // report.
    receive(kHardwareInfo);
    frame();
    for (const TagCase& entry : cases) {
        int askedTag = -1;
        DetectorData::setTagPositionResolver([&](int rawTag) {
            askedTag = rawTag;
            return entry.resolved;
        });
        receive(entry.bytes);
        EXPECT_EQ(frame(), entry.posts) << entry.name;
        // The resolver is asked for address reports too, with their tag 0.
        EXPECT_EQ(askedTag,
                  StationProtocol::parseDetectorReport(entry.bytes.data(), entry.bytes.size()).rawTag)
            << entry.name;
    }
}

TEST_F(NetworkReceive, ObserverMayKeepTheReportAfterItsFrame) {
    DetectorData* kept = nullptr;
    // Retaining inside the callback is what keeps the report alive once the network lets go of it.
    // The observer is registered under the fixture, not the recorder, so removing it leaves the
    // recording untouched.
    engine::NotificationCenter::getInstance().addObserver(this, "NOTIFICATION_CHANGE_LAST_DETECTOR_DATA",
                                                          [&](engine::Ref* object) {
                                                              kept = static_cast<DetectorData*>(object);
                                                              kept->retain();
                                                          });
    receive(kOccupiedC);
    frame();
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->GetPosition(), RailroadTriggerPositionC);
    kept->release();
}

} // namespace
