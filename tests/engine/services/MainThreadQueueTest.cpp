/*
 * Tests a queue that takes tasks from any thread and runs them later, in the order posted, on the
 * thread that calls drain. A drain handles what was waiting when it began, so a task that posts
 * itself again cannot keep it running forever.
 */
#include "engine/services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::MainThreadQueue;

namespace {

TEST(MainThreadQueueTest, RunsTasksInPostOrderOnDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.pendingCount(), 2u);
    queue.drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(MainThreadQueueTest, TaskPostedDuringDrainWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // Posting from inside a running task must neither deadlock nor extend the current drain.
        // Each drain therefore runs once and leaves one task waiting.
        queue.post(again);
    };
    queue.post(again);
    queue.drain();
    EXPECT_EQ(runs, 1);
    queue.drain();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(queue.pendingCount(), 1u);
}

TEST(MainThreadQueueTest, PostsFromManyThreadsAllRunOnTheDrainingThreadInEachThreadsOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 8;
    constexpr int kPosts = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Sized before the threads start and changed only by the tasks. It needs no lock as long as
    // they all run on the draining thread, and the same holds for allOnMain.
    std::vector<std::vector<int>> seen(kThreads);
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                // t and i are captured by value because the loops have moved on by the time the
                // task runs.
                queue.post([&, t, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Drain while the threads still post, as the frame loop does.
    for (std::thread& thread : threads) {
        queue.drain();
        thread.join();
    }
    // Picks up what was posted after the last drain in the loop; with all threads joined, nothing
    // more can arrive.
    queue.drain();
    EXPECT_TRUE(allOnMain);
    for (const std::vector<int>& fromThread : seen) {
        ASSERT_EQ(fromThread.size(), static_cast<std::size_t>(kPosts));
        // Threads may interleave freely, but each one's 500 numbers must come out as 0 to 499.
        for (int i = 0; i < kPosts; ++i) {
            EXPECT_EQ(fromThread[i], i);
        }
    }
}

} // namespace
