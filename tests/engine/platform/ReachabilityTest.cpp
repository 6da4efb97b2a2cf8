/*
 * Checks direct connection tries against loopback ports, and the asynchronous question whose
 * answer comes back as a notification. In the fixture an answer takes two steps: the try has to
 * end, then draining the main thread queue runs the observer, which appends to answers.
 * Reachability, the queue and the notification centre are singletons, so a test must leave no
 * pending work, probe or observer behind.
 */
#include "engine/platform/Reachability.h"

#include "engine/base/Value.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include "tests/engine/LoopbackPort.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using engine::Reachability;

namespace {

TEST(ReachabilityConnectTest, ListeningPortIsReachable) {
    const LoopbackPort server(true);
    EXPECT_TRUE(Reachability::canConnect("127.0.0.1", server.port()));
    EXPECT_TRUE(Reachability::canConnect("localhost", server.port()));
}

TEST(ReachabilityConnectTest, ClosedPortOrBadAddressIsNot) {
    const LoopbackPort nobody(false);
    EXPECT_FALSE(Reachability::canConnect("127.0.0.1", nobody.port()));
    EXPECT_FALSE(Reachability::canConnect("", 443));
    EXPECT_FALSE(Reachability::canConnect("127.0.0.1", 0));
    // 70000 lies above 65535, the highest port number; cut down to 16 bits it would become port
    // 4464.
    EXPECT_FALSE(Reachability::canConnect("127.0.0.1", 70000));
}

class ReachabilityTest : public testing::Test {
protected:
    void SetUp() override {
        engine::NotificationCenter::getInstance().addObserver(
            this, Reachability::kNotification, [this](engine::Ref* object) {
                answers.push_back(static_cast<engine::BoolValue*>(object)->get());
            });
    }
    void TearDown() override {
        // The order matters: a late answer is delivered while the observer is still registered, so
        // none stays queued for the next test.
        reachability.waitUntilDone();
        engine::MainThreadQueue::getInstance().drain();
        reachability.setProbe(nullptr);
        engine::NotificationCenter::getInstance().removeAllObservers(this);
    }
    void finish() {
        reachability.waitUntilDone();
        engine::MainThreadQueue::getInstance().drain();
    }

    Reachability& reachability = Reachability::getInstance();
    std::vector<bool> answers;
};

TEST_F(ReachabilityTest, AnswerArrivesOnceOnTheMainThreadQueue) {
    const LoopbackPort server(true);
    reachability.checkInternetConnection("127.0.0.1", server.port());
    reachability.waitUntilDone();
    EXPECT_TRUE(answers.empty()) << "answers wait for the next frame";
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(ReachabilityTest, QuestionsDuringATryGetTheSameAnswerEach) {
    std::mutex gate;
    // Locked before the first question, so the probe blocks and the second question falls into the
    // same try. The probe has to run on another thread, as this one already holds the mutex.
    gate.lock();
    int tries = 0;
    reachability.setProbe([&](const std::string&, int) {
        ++tries;
        std::lock_guard<std::mutex> wait(gate);
        return false;
    });
    reachability.checkInternetConnection("assets.example.org", 443);
    reachability.checkInternetConnection("assets.example.org", 443);
    gate.unlock();
    finish();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));

    // The result isn't kept: a question after the end starts a second try and adds a third answer.
    reachability.checkInternetConnection("assets.example.org", 443);
    finish();
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(answers.size(), 3u);
}

} // namespace
