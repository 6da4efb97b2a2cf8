/*
 * Checks Reachability at two levels: canConnect against real loopback ports, and
 * checkInternetConnection, which tries in the background and posts its answer as a BoolValue.
 * Answers pass through the main-thread queue, so they land in the answers vector when a test
 * drains it after waitUntilDone(). Reachability is a singleton, so a probe set by one test has to
 * be taken out again in teardown.
 */
#include "engine/platform/Reachability.h"

#include "engine/base/Value.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using engine::Reachability;

namespace {

// A loopback TCP port of our own: listening, or bound and closed again so nothing answers there.
class LoopbackPort {
public:
    explicit LoopbackPort(bool listening) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // With port 0 the system picks a free port, so tests running in parallel do not fight over
        // a fixed number.
        address.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        if (listening) {
            ::listen(m_socket, 4);
        } else {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    ~LoopbackPort() {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

TEST(ReachabilityConnectTest, ListeningPortIsReachable) {
    const LoopbackPort server(true);
    EXPECT_TRUE(Reachability::canConnect("127.0.0.1", server.port()));
    EXPECT_TRUE(Reachability::canConnect("localhost", server.port()));
}

TEST(ReachabilityConnectTest, ClosedPortOrBadAddressIsNot) {
    // The port was bound a moment ago and closed again, so with no listener there a connection is
    // refused.
    const LoopbackPort nobody(false);
    EXPECT_FALSE(Reachability::canConnect("127.0.0.1", nobody.port()));
    // An empty host and ports outside 1 to 65535 must fail too. Cut down to 16 bits, 70000 would
    // become 4464, an ordinary port number.
    EXPECT_FALSE(Reachability::canConnect("", 443));
    EXPECT_FALSE(Reachability::canConnect("127.0.0.1", 0));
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
    // The background try has to end and its answer be delivered before the observer goes, because
    // the observer writes into this fixture.
    void TearDown() override {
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
    // The held gate keeps the first try unfinished while the second question arrives, so both
    // share it: one try, two answers.
    std::mutex gate;
    gate.lock();
    // Changed by the probe in the background and read here only after finish() has waited for it.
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

    // No try is running now, so the earlier answer is not reused and the probe is called a second
    // time.
    reachability.checkInternetConnection("assets.example.org", 443);
    finish();
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(answers.size(), 3u);
}

} // namespace
