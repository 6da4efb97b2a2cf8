/*
 * Describes how notifications reach observers, above all when callbacks change the observer list
 * while a post is running. Observers are registered under a target address and a name, and a post
 * calls those with a matching name in the order they were added. The fixture's callbacks write
 * labels into one list, so each test compares the exact sequence of calls. Removal takes effect at
 * once, even in the middle of a post, whereas an addition waits for the next post.
 */
#include "engine/services/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::NotificationCenter;

namespace {

// A private centre per test keeps the tests independent of the shared instance.
class NotificationCenterTest : public testing::Test {
protected:
    NotificationCenter centre;
    std::vector<std::string> heard;
    // Only the addresses matter, as three distinct targets; the values are never used.
    int a = 0, b = 0, c = 0;

    // Makes a callback that notes its label when called. The label is copied into it, since the
    // argument is gone by then.
    NotificationCenter::Callback record(const std::string& label) {
        return [this, label](engine::Ref*) { heard.push_back(label); };
    }
};

TEST_F(NotificationCenterTest, DeliversInOrderOfAdditionToMatchingNamesOnly) {
    centre.addObserver(&a, "first", record("a"));
    centre.addObserver(&b, "second", record("b"));
    centre.addObserver(&c, "first", record("c"));
    centre.postNotification("first");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, PassesTheObjectUntouched) {
    // The centre never dereferences the object, so any address identifies it.
    auto* object = reinterpret_cast<engine::Ref*>(&c);
    engine::Ref* seen = nullptr;
    centre.addObserver(&a, "points", [&](engine::Ref* posted) { seen = posted; });
    centre.postNotification("points", object);
    EXPECT_EQ(seen, object);
    // seen still holds the earlier object, so turning null proves that the callback ran and got no
    // object.
    centre.postNotification("points");
    EXPECT_EQ(seen, nullptr);
}

TEST_F(NotificationCenterTest, RemovesOneNameOrAllNamesOfATarget) {
    centre.addObserver(&a, "x", record("ax"));
    centre.addObserver(&a, "y", record("ay"));
    centre.addObserver(&b, "x", record("bx"));
    centre.removeObserver(&a, "x");
    EXPECT_FALSE(centre.hasObserver(&a, "x"));
    EXPECT_TRUE(centre.hasObserver(&a, "y"));
    centre.postNotification("x");
    centre.postNotification("y");
    // With "x" removed for a, posting "x" reaches only b, while "y" still reaches a.
    EXPECT_EQ(heard, (std::vector<std::string>{"bx", "ay"}));

    heard.clear();
    centre.removeAllObservers(&a);
    centre.postNotification("x");
    centre.postNotification("y");
    EXPECT_EQ(heard, (std::vector<std::string>{"bx"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringDispatchIsNotCalledAfterwards) {
    centre.addObserver(&a, "n", [&](engine::Ref*) {
        heard.push_back("a");
        // b comes after a in the order and has not been called yet, so it must be skipped while c
        // is still reached.
        centre.removeAllObservers(&b);
    });
    centre.addObserver(&b, "n", record("b"));
    centre.addObserver(&c, "n", record("c"));
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, ObserverRemovingItselfDuringDispatchHearsNoMore) {
    centre.addObserver(&a, "n", [&](engine::Ref*) {
        heard.push_back("a");
        // The callback removes the entry it is running from, so the centre must keep the callable
        // alive until it returns.
        centre.removeObserver(&a, "n");
    });
    centre.postNotification("n");
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(centre.hasObserver(&a, "n"));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringDispatchHearsOnlyTheNextPost) {
    // Many additions force the observer list to grow while its callback runs.
    std::vector<int> targets(64);
    centre.addObserver(&a, "n", [&](engine::Ref*) {
        heard.push_back("a");
        // Adds the targets during the first post only. Without this check the second post would
        // add them again.
        if (!centre.hasObserver(&targets[0], "n")) {
            for (int& target : targets) {
                centre.addObserver(&target, "n", [&](engine::Ref*) { heard.push_back("new"); });
            }
        }
    });
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    heard.clear();
    centre.postNotification("n");
    // The second post reaches a and the 64 targets, 65 calls in all.
    EXPECT_EQ(heard.size(), 1 + targets.size());
}

// The outer post calls a, whose inner post calls b, which removes c. Back in the outer post, c is
// skipped although it was registered when that post began.
TEST_F(NotificationCenterTest, NestedPostDuringDispatchReachesCurrentObservers) {
    centre.addObserver(&a, "outer", [&](engine::Ref*) {
        heard.push_back("outer");
        centre.postNotification("inner");
    });
    centre.addObserver(&b, "inner", [&](engine::Ref*) {
        heard.push_back("inner");
        centre.removeAllObservers(&c);
    });
    centre.addObserver(&c, "outer", record("c"));
    centre.postNotification("outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_FALSE(centre.hasObserver(&c, "outer"));
}

// The re-added entry has the same target and name as the removed one but counts as new. Neither
// "b" nor "b-again" is heard in this post, so checking target and name alone would not be enough.
TEST_F(NotificationCenterTest, ReAddedDuringDispatchAfterRemovalWaitsForNextPost) {
    centre.addObserver(&a, "n", [&](engine::Ref*) {
        heard.push_back("a");
        centre.removeObserver(&b, "n");
        centre.addObserver(&b, "n", record("b-again"));
    });
    centre.addObserver(&b, "n", record("b"));
    centre.postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(centre.hasObserver(&b, "n"));
}

} // namespace
