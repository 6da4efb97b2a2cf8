/*
 * Gives reaction tests a step that runs on a recording host, driven by hand and not by frames. A
 * test sets weights and inputs on the host, calls enter for a new step, moves its clock with run
 * and posts the notifications the controls would send. Results are read from the host or from the
 * collected points. The fixture holds its own references to the step and its node and lets them go
 * in TearDown.
 */
#pragma once

#include "tests/driving/FakeDrivingHost.h"
#include "tests/driving/FlowSceneTest.h"
#include "tests/games/reaction/FakeReactionHost.h"

#include "games/park/reaction/DrivingReactionCondition.h"

#include <cstdlib>
#include <memory>

// One reaction step on a fake drive, on a fresh game state; the step's clock is the test's.
class ReactionTest : public FlowSceneTest {
protected:
    using Target = DrivingReactionCondition::Target;

    void SetUp() override {
        FlowSceneTest::SetUp();
        // A fixed seed makes the draws of the drand48 family the same on each run.
        srand48(7);
        m_host = std::make_unique<FakeReactionHost>();
    }
    void TearDown() override {
        // The step goes before the host, because it was created with bare pointers to it. Both
        // checks for null are needed, as a test that does not call enter has neither step nor
        // node.
        if (m_condition != nullptr) {
            m_condition->release();
        }
        if (m_node != nullptr) {
            m_node->release();
        }
        m_host.reset();
        FlowSceneTest::TearDown();
    }

    FakeReactionHost& host() { return *m_host; }

    // Only these tasks can be drawn, with these weights; no pause between draws unless asked.
    void onlyTasks(int station, int fullBreak, int button, int topSpeed, int range = 20, float pause = 0.0f) {
        // Writes into the state that the host hands to the step. The order is station, full brake,
        // button, top speed, so onlyTasks(0, 1, 0, 0) gives weight to the full brake alone.
        host().state.targetPropability = station;
        host().state.fullBreakPropability = fullBreak;
        host().state.buttonPropability = button;
        host().state.maximumSpeedPropability = topSpeed;
        host().state.intervall = range;
        host().state.pauseValue = pause;
    }

    // A new step, entered, replacing the last one.
    DrivingReactionCondition& enter() {
        if (m_condition != nullptr) {
            m_condition->release();
        }
        // The one fake is passed twice, once for each host interface. The retain keeps the new
        // step alive past this call and is matched by the release above or in TearDown.
        m_condition = DrivingReactionCondition::create(scene(), m_host.get(), m_host.get());
        m_condition->retain();
        m_condition->OnEnterCondition();
        return *m_condition;
    }

    // Valid only after enter; before that there is no step to refer to.
    DrivingReactionCondition& condition() { return *m_condition; }

    // Steps the step's clock in frames of dt.
    void run(float seconds, float dt = 0.1f) {
        // Half a frame is taken off the limit because adding 0.1 again and again is not exact. For
        // one second the limit is 0.95, so t runs from 0 to about 0.9 and gives ten updates, not
        // eleven.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt) {
            m_condition->UpdateCondition(dt);
        }
    }

    static void post(const char* notification, engine::Ref* object = nullptr) {
        engine::NotificationCenter::getInstance().postNotification(notification, object);
    }
    static void pressPushButton() { post(DrivingReactionCondition::kSimpleButtonPressed); }
    static void turnCrank(float degrees) {
        post(DrivingReactionCondition::kCrankValueChanged, engine::FloatValue::create(degrees));
    }

    // Points posted for done tasks since the test began.
    std::vector<int> earnedPoints;
    // Not part of SetUp: a test that reads earnedPoints calls this first, and points posted
    // earlier are not collected. Objects that are not an IntValue are skipped.
    void listenForPoints() {
        engine::NotificationCenter::getInstance().addObserver(
            this, DrivingReactionCondition::kEarnedPoints, [this](engine::Ref* object) {
                if (const auto* points = dynamic_cast<const engine::IntValue*>(object)) {
                    earnedPoints.push_back(points->get());
                }
            });
    }
    // The observer captures this fixture, so its registration must not outlive it.
    ~ReactionTest() override {
        engine::NotificationCenter::getInstance().removeObserver(this,
                                                                 DrivingReactionCondition::kEarnedPoints);
    }

    // Made on first use and then kept, so all steps entered in one test share the same node.
    engine::Node* scene() {
        if (m_node == nullptr) {
            m_node = engine::Node::create();
            m_node->retain();
        }
        return m_node;
    }

private:
    std::unique_ptr<FakeReactionHost> m_host;
    DrivingReactionCondition* m_condition = nullptr;
    engine::Node* m_node = nullptr;
};
