/*
 * Runs the real Network over loopback UDP against a fake station and checks what goes out and what
 * is posted to the game. Datagrams arrive on another thread, which sets the connection flag and
 * queues reports; notifications are posted when update is called, so tests first wait with
 * eventually and then step frames by hand. Opening sends a start sequence and a stop, and a
 * keep-alive repeats commands in the background. Because of those repeats, tests use receiveUntil
 * or drain where older datagrams may still be on their way. Settings have to be configured while
 * the link is closed.
 */
#include "FakeStation.h"
#include "NotificationRecorder.h"
#include "TemporarySettings.h"
#include "engine/base/AutoreleasePool.h"
#include "link/EmergencyStop.h"
#include "link/Network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using Post = NotificationRecorder::Post;

const Datagram kStartSequence = {0x08, 0x00, 0x50, 0x00, 0x03, 0x00, 0x00, 0x08};
const Datagram kStopForward = {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x80, 0x74};
// In the posted notifications kOccupiedB and kFreeB appear as position 1, occupied and free, and
// kOccupiedC as position 2, occupied.
const Datagram kOccupiedB = {0x08, 0x00, 0xA4, 0x00, 0x01, 0x02, 0x00, 0x01};
const Datagram kFreeB = {0x08, 0x00, 0xA4, 0x00, 0x01, 0x02, 0x00, 0x00};
const Datagram kOccupiedC = {0x08, 0x00, 0xA4, 0x00, 0x01, 0x03, 0x00, 0x01};
const Datagram kHardwareInfo = {0x04, 0x00, 0x1A, 0x00};

// Polls a condition that another thread makes true; the bound only guards against a hang.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The link over real loopback UDP against a fake station, with the opening waits skipped.
class NetworkLoopback : public testing::Test {
protected:
    NetworkLoopback() {
        // Replaces the waits before any test opens the link, so that opening does not slow the
        // tests down.
        network.SetWaitFunction([](std::chrono::milliseconds) {});
        configureFor(station);
    }
    ~NetworkLoopback() override {
        // Closes the link before any member goes away, so nothing is still sending or receiving
        // while the station and recorder are destroyed.
        network.terminateNetworkConnection();
        engine::AutoreleasePool::getInstance().clear();
    }

    // Takes only the port from the given peer; the module address is always 127.0.0.1. The same
    // port serves both addresses, and local port 0 lets the system choose a free one, so tests can
    // run side by side.
    void configureFor(const FakeStation& module, const std::string& stationAddress = "127.0.0.1") {
        LinkSettings settings;
        settings.moduleAddress = "127.0.0.1";
        settings.stationAddress = stationAddress;
        settings.stationPort = module.port();
        settings.localPort = 0;
        ASSERT_TRUE(network.Configure(settings));
    }

    void open() {
        network.initialiseNetworkConnection();
        // A failed ASSERT leaves only this helper: the test itself is marked as failed but carries
        // on.
        ASSERT_TRUE(network.IsOpen());
        ASSERT_NE(network.GetBoundPort(), 0);
    }

    // The order matters: members are destroyed in reverse, so the network goes first and the
    // settings, recorder and station outlive it.
    TemporarySettings settings;
    NotificationRecorder recorder;
    FakeStation station;
    Network network;
};

TEST_F(NetworkLoopback, OpeningRegistersUntilAnsweredThenRepeatsTheLastCommand) {
    open();
    EXPECT_EQ(station.receive(), kStartSequence);
    EXPECT_EQ(station.receive(), kStopForward);
    // No answer yet: the start sequence may have been lost, so every keep-alive registers again and
    // holds the loco.
    EXPECT_EQ(station.receive(), kStartSequence);
    EXPECT_EQ(station.receive(), kStopForward);
    station.sendTo(network.GetBoundPort(), kHardwareInfo);
    ASSERT_TRUE(eventually([&] { return network.isConnectedWithLoco(); }));
    // Answered: the keep-alive repeats the last command, and a new command becomes the one repeated
    // (a repeat of the old one may still be on its way).
    const Datagram request = {0x07, 0x00, 0xA4, 0x00, 0xA0, 0x00, 0x00};
    // The first match can be the request itself; the two after it have to come from keep-alives
    // that repeat it.
    network.SendGetDetectorStatesRFID();
    EXPECT_TRUE(station.receiveUntil(request));
    EXPECT_TRUE(station.receiveUntil(request));
    EXPECT_TRUE(station.receiveUntil(request));
}

TEST_F(NetworkLoopback, SilenceStopsTheLocoAtOnceAndTheAnswerRestoresTheGamesCommands) {
    const Datagram stopBackward = {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x00, 0xF4};
    const Datagram speed50Backward = {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x33, 0xC7};
    const Datagram lightOn = {0x0A, 0x00, 0x40, 0x00, 0xE4, 0xF8, 0x00, 0x03, 0x40, 0x5F};
    open();
    station.sendTo(network.GetBoundPort(), kHardwareInfo);
    ASSERT_TRUE(eventually([&] { return network.isConnectedWithLoco(); }));
    network.TurnLightOn();
    // Sets both the speed to bring back later and the direction of travel, which decides that the
    // coming stop is the backward one.
    network.SendSpeed(50, false);
    ASSERT_TRUE(station.receiveUntil(speed50Backward));
    // The answer timeout: the stop in the direction of travel goes out in that very frame.
    network.update(0.5f);
    EXPECT_FALSE(network.isConnectedWithLoco());
    EXPECT_EQ(station.receive(), stopBackward);
    // While the silence lasts every keep-alive registers again and repeats the stop, never the speed.
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_EQ(station.receive(), kStartSequence);
        EXPECT_EQ(station.receive(), stopBackward);
    }
    // The first answer brings back the light and the game's speed, so the loco does what the screen
    // shows.
    station.sendTo(network.GetBoundPort(), kHardwareInfo);
    EXPECT_TRUE(station.receiveUntil(lightOn));
    // Read with a plain receive, so the speed has to follow the light directly, with nothing in
    // between.
    EXPECT_EQ(station.receive(), speed50Backward);
}

TEST_F(NetworkLoopback, AnswerConnectsAndPostsBackOnTrack) {
    open();
    EXPECT_FALSE(network.isConnectedWithLoco());
    station.sendTo(network.GetBoundPort(), kOccupiedB);
    ASSERT_TRUE(eventually([&] { return network.isConnectedWithLoco(); }));
    // The flag is already set by the receiving thread, but nothing is posted before this frame.
    // The return to the track must come first, ahead of the three posts for the report itself.
    network.update(1.0f / 60);
    EXPECT_EQ(recorder.take(),
              (std::vector<Post>{
                  NotificationRecorder::plain("NotificationLocoBackOnTrack"),
                  NotificationRecorder::report("NotificationGetLocoNetDetector", 1, true, 0),
                  NotificationRecorder::trigger("NotificationRailroadTriggerBChanged", true),
                  NotificationRecorder::report("NOTIFICATION_CHANGE_LAST_DETECTOR_DATA", 1, true, 0)}));
}

TEST_F(NetworkLoopback, SilentStationPostsMissingEchoEveryHalfSecond) {
    open();
    int missing = 0;
    // 93 frames are 1.55 seconds, so the notice is due at 0.5, 1.0 and 1.5. The three frames
    // beyond 1.5 seconds keep rounding in the summed frame times from losing the last one.
    for (int frame = 0; frame < 93; ++frame) {
        network.update(1.0f / 60);
        for (const Post& post : recorder.take()) {
            missing += post.name == "NotificationNoKeepAliveEchoReceived";
        }
    }
    EXPECT_EQ(missing, 3);
    EXPECT_FALSE(network.isConnectedWithLoco());
}

TEST_F(NetworkLoopback, ThreeReportsBetweenTwoFramesArePostedInThreeFrames) {
    open();
    station.sendTo(network.GetBoundPort(), kOccupiedB);
    station.sendTo(network.GetBoundPort(), kFreeB);
    station.sendTo(network.GetBoundPort(), kOccupiedC);
    // Waits until all three are queued; otherwise an early frame could find the queue empty and
    // the count per frame would depend on timing.
    ASSERT_TRUE(eventually([&] { return network.GetQueuedReportCount() == 3; }));
    std::vector<std::pair<int, bool>> triggers;
    // One report leaves the queue per frame, in order of arrival, so occupied and free of the same
    // position are both seen instead of only the last state. The fourth frame finds nothing.
    for (int frame = 0; frame < 4; ++frame) {
        network.update(1.0f / 60);
        int reportsThisFrame = 0;
        for (const Post& post : recorder.take()) {
            if (post.name == "NotificationGetLocoNetDetector") {
                triggers.emplace_back(post.position, post.occupied);
                ++reportsThisFrame;
            }
        }
        EXPECT_EQ(reportsThisFrame, frame < 3 ? 1 : 0);
    }
    EXPECT_EQ(triggers, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {2, true}}));
}

TEST_F(NetworkLoopback, StrangersAreIgnored) {
    open();
    // Has the same address as the station and differs only in its port, so the link must compare
    // the sender's port as well.
    FakeStation stranger;
    stranger.sendTo(network.GetBoundPort(), kOccupiedB);
    // The station's own datagram comes after the stranger's on the same loopback path.
    station.sendTo(network.GetBoundPort(), kHardwareInfo);
    ASSERT_TRUE(eventually([&] { return network.isConnectedWithLoco(); }));
    EXPECT_EQ(network.GetQueuedReportCount(), 0u);
    // Had the stranger's report been taken, the station's identical report would be a repeat.
    station.sendTo(network.GetBoundPort(), kOccupiedB);
    ASSERT_TRUE(eventually([&] { return network.GetQueuedReportCount() == 1; }));
}

TEST_F(NetworkLoopback, CloseAndReopenSendsStartSequenceAndStopAgain) {
    open();
    station.sendTo(network.GetBoundPort(), kHardwareInfo);
    ASSERT_TRUE(eventually([&] { return network.isConnectedWithLoco(); }));
    network.SendSpeed(40, true);
    network.terminateNetworkConnection();
    EXPECT_FALSE(network.IsOpen());
    EXPECT_EQ(network.GetBoundPort(), 0);
    // Removes what was sent before closing, so that the silence checked below concerns only the
    // time after it.
    station.drain();
    // Closed: nothing goes out and no keep-alive runs.
    network.SendSpeed(20, true);
    EXPECT_EQ(station.receive(std::chrono::milliseconds(300)), std::nullopt);

    open();
    EXPECT_EQ(station.receive(), kStartSequence);
    // Reopening starts with the stop, not with the speed of 40 that was last commanded before
    // closing.
    EXPECT_EQ(station.receive(), kStopForward);
    // The connection flags survived the cycle.
    EXPECT_TRUE(network.isConnectedWithLoco());
}

TEST_F(NetworkLoopback, ForegroundReturnsToTheModuleAddress) {
    // A second loopback address on the station's port, because the settings hold one port for both
    // addresses.
    FakeStation tavor("127.0.0.2", station.port());
    ASSERT_TRUE(tavor.bound());
    configureFor(station, "127.0.0.2");
    open();
    network.SetUseTavorIPAdress();
    EXPECT_TRUE(tavor.receiveUntil(kStartSequence));
    // Only the address in use counts as the station: the module's report is dropped.
    station.sendTo(network.GetBoundPort(), kOccupiedB);
    tavor.sendTo(network.GetBoundPort(), kHardwareInfo);
    ASSERT_TRUE(eventually([&] { return network.isConnectedWithLoco(); }));
    EXPECT_EQ(network.GetQueuedReportCount(), 0u);

    // The switch does not survive closing: the reopened link talks to the module address again.
    network.terminateNetworkConnection();
    station.drain();
    open();
    EXPECT_EQ(station.receive(), kStartSequence);
    EXPECT_EQ(station.receive(), kStopForward);
}

TEST_F(NetworkLoopback, ConfigureIsRefusedWhileOpenAndForBadAddresses) {
    open();
    EXPECT_FALSE(network.Configure(LinkSettings{}));
    network.terminateNetworkConnection();
    LinkSettings bad;
    bad.moduleAddress = "not-an-address";
    EXPECT_FALSE(network.Configure(bad));
    // A refused configuration changes nothing, so the port from the fixture still stands.
    EXPECT_EQ(network.GetSettings().stationPort, station.port());
}

TEST_F(NetworkLoopback, RepeatedCyclesNeverLeaveAThreadBehind) {
    for (int cycle = 0; cycle < 20; ++cycle) {
        open();
        // Leaves a report and a command in flight at each close. Occupied and free alternate, so
        // no report merely repeats the one before it.
        station.sendTo(network.GetBoundPort(), cycle % 2 ? kOccupiedB : kFreeB);
        network.SendSpeed(cycle, true);
        network.terminateNetworkConnection();
    }
    open();
    // After twenty cycles the link must still open and reach the station.
    EXPECT_TRUE(station.receiveUntil(kStopForward));
}

TEST_F(NetworkLoopback, TakenLocalPortIsSaidAndAFreeOneIsBound) {
    LinkSettings settings = network.GetSettings();
    // The port is taken by the station's socket.
    settings.localPort = station.port();
    ASSERT_TRUE(network.Configure(settings));
    testing::internal::CaptureStderr();
    network.initialiseNetworkConnection();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("port " + std::to_string(station.port()) + " is taken"), std::string::npos)
        << message;
    // A single newline: the taken port is reported once, in one line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_TRUE(network.WasLocalPortTaken());
    EXPECT_NE(network.GetBoundPort(), 0);
    EXPECT_NE(network.GetBoundPort(), station.port());
    // The replacement port must really receive, not just be bound.
    station.sendTo(network.GetBoundPort(), kHardwareInfo);
    EXPECT_TRUE(eventually([&] { return network.isConnectedWithLoco(); }));
}

TEST_F(NetworkLoopback, SecondLinkNeverSharesThePortOfTheFirst) {
    open();
    LinkSettings settings = network.GetSettings();
    settings.localPort = network.GetBoundPort();
    Network second;
    second.SetWaitFunction([](std::chrono::milliseconds) {});
    ASSERT_TRUE(second.Configure(settings));
    testing::internal::CaptureStderr();
    second.initialiseNetworkConnection();
    // Ends the capture started above and drops the text, since this test does not look at the
    // message.
    testing::internal::GetCapturedStderr();
    // Sharing it, one of the two would silently get the other's reports.
    EXPECT_TRUE(second.WasLocalPortTaken());
    EXPECT_NE(second.GetBoundPort(), network.GetBoundPort());
    second.terminateNetworkConnection();
}

TEST_F(NetworkLoopback, ArmedEmergencyStopSendsTheStopInTheDirectionOfTravel) {
    const Datagram stopBackward = {0x0A, 0x00, 0x40, 0x00, 0xE4, 0x13, 0x00, 0x03, 0x00, 0xF4};
    // Arming comes before opening. The static EmergencyStop::Send then reaches this link without a
    // reference to it, and returns false once the link is closed.
    network.SetArmsEmergencyStop(true);
    open();
    network.SendSpeed(30, false);
    // Clears the queue before the emergency stop; receiveUntil below still skips any keep-alive
    // that arrives in between.
    station.drain();
    EXPECT_TRUE(EmergencyStop::Send());
    EXPECT_TRUE(station.receiveUntil(stopBackward));
    network.terminateNetworkConnection();
    EXPECT_FALSE(EmergencyStop::Send());
}

} // namespace
