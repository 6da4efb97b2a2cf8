/*
 * Checks when the autorelease pool gives up the references it holds, once through the end of a
 * frame and once by draining it directly. Logging nodes report their destruction, so the tests can
 * tell which objects are gone. The second test also adds an object from a destructor that runs
 * during the drain.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"

using namespace engine;

namespace {

class AutoreleasePoolTest : public enginetest::EngineFixture {};

// Autoreleases a fresh node while it is being destroyed, as a destructor that builds a replacement would.
class Spawner : public Ref {
public:
    explicit Spawner(std::vector<std::string>* log) : m_log(log) {}
    bool init() { return true; }
    ~Spawner() override { m_spawned = enginetest::LoggingNode::create(m_log, "spawned"); }
    // Static because the Spawner is already destroyed when the test looks at the node it left
    // behind.
    static Node* m_spawned;

private:
    // Not owned; the log must outlive both the Spawner and the node that it creates.
    std::vector<std::string>* m_log;
};
Node* Spawner::m_spawned = nullptr;

TEST_F(AutoreleasePoolTest, TheFrameEndDropsTheCreatorsReference) {
    std::vector<std::string> log;
    Node* kept = enginetest::LoggingNode::create(&log, "kept");
    enginetest::LoggingNode::create(&log, "dropped");
    // A second reference beside the pool's, so the drain lowers the count from 2 to 1 and the node
    // survives.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(kept));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"dropped:destroyed"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(kept));
    kept->release();
    EXPECT_EQ(log.back(), "kept:destroyed");
}

TEST_F(AutoreleasePoolTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    std::vector<std::string> log;
    createAutoreleased<Spawner>(&log);
    // Destroys the Spawner, whose destructor adds a node to the pool being drained. That node has
    // to stay until the next clear, or the test would read a dead pointer.
    AutoreleasePool::getInstance().clear();
    ASSERT_NE(Spawner::m_spawned, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(Spawner::m_spawned));
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(log, (std::vector<std::string>{"spawned:destroyed"}));
    // The node is destroyed, so the pointer is cleared; a repeated run could otherwise pass the
    // null check with the old value.
    Spawner::m_spawned = nullptr;
}

} // namespace
