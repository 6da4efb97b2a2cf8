/*
 * Lets a driving condition be tested without a scene. A test fills the state and its targets,
 * hands the host to a condition and feeds it detector changes through Report(). The condition's
 * requests end up in the public fields, where the test reads them, and nothing is carried out
 * beyond that record. The story, the loco processor and the two widgets live as long as the host
 * does.
 */
#pragma once

#include "app/state/GOD.h"
#include "content/ActionPoint.h"
#include "content/StoryData.h"
#include "driving/practice/DrivingPracticeStateData.h"
#include "driving/conditions/BaseCondition.h"
#include "driving/conditions/DrivingConditionHost.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "link/DetectorData.h"
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A driving scene as the conditions see it: records what they ask for, with real widgets and a loco
// processor whose commands are kept instead of sent.
class FakeDrivingHost : public DrivingConditionHost {
public:
    struct Command {
        int speed;
        bool forward;
        // Allows the recorded commands to be compared with an expected list in one go.
        bool operator==(const Command& other) const {
            return speed == other.speed && forward == other.forward;
        }
    };

    FakeDrivingHost() : m_story(std::make_unique<StoryData>("")) {
        // One action point for each position from 0 to 4, matching the five slots of occupancy.
        // The picture name follows the number: position 2 gives 'a' + 2, so thumb_c.png.
        for (int p = 0; p < 5; ++p) {
            auto point = std::make_unique<ActionPoint>();
            point->position = static_cast<RailroadTriggerPosition>(p);
            point->buttonImage = std::string("thumb_") + static_cast<char>('a' + p) + ".png";
            m_story->actionPoints.push_back(std::move(point));
        }
        // The loco data is dereferenced at once, so the provider has to know id 0. The callback
        // captures this, which works because the host can be neither copied nor moved.
        m_processor = std::make_unique<LocoDataProcessor>(*LocoDataProvider::Instance().GetLocoDataByID(0),
                                                          [this](int speed, bool forward) {
                                                              commands.push_back({speed, forward});
                                                          });
        m_nextGoal = NextGoalViewController::create();
        // No parent node holds the widgets here, so the host keeps its own reference to each and
        // gives it back in the destructor.
        m_nextGoal->retain();
        m_precision = PrecisionViewController::create("zeitlimit_voll.png", "", "zeitlimit_leer.png");
        m_precision->retain();
    }
    ~FakeDrivingHost() override {
        m_nextGoal->release();
        m_precision->release();
    }

    // Targets are appended, so they stand in the order of the calls.
    void AddTarget(RailroadTriggerPosition position) {
        auto target = std::make_shared<RailroadTrigger>();
        target->position = position;
        state.targets.push_back(target);
    }

    // A detector report as the link posts it: the condition hears it before the game state keeps it.
    void Report(BaseCondition& condition, RailroadTriggerPosition position, bool occupied) {
        // Set before the condition is told, so that a condition asking IsTriggerOccupied() from
        // inside its handler already gets the new value.
        occupancy[position] = occupied;
        condition.RailroadTriggerChanged(position, occupied);
        KeepAsLastReport(position, occupied);
    }
    // Goes to the shared GOD instance and not into this host, so a test can also call it alone to
    // set an earlier report without any condition hearing it.
    static void KeepAsLastReport(RailroadTriggerPosition position, bool occupied) {
        DetectorData::Owned report = DetectorData::create();
        report->SetPosition(position);
        report->SetOccupied(occupied);
        GOD::Instance()->DetectorNotification(report.get());
    }

    // at() throws for a position outside 0 to 4 instead of reading past the array.
    bool IsTriggerOccupied(RailroadTriggerPosition position) const override { return occupancy.at(position); }
    // The interface wants a changeable pointer from a const method, hence the cast. The condition
    // and the test work on the same state object.
    StateData* GetConditionState() const override { return const_cast<DrivingPracticeStateData*>(&state); }
    StoryData* GetConditionStory() const override { return m_story.get(); }
    LocoDataProcessor* GetLocoDataProcessor() const override { return m_processor.get(); }
    NextGoalViewController* GetNextGoalViewController() const override { return m_nextGoal; }
    PrecisionViewController* GetPrecisionViewController() const override { return m_precision; }
    // Only counted: no queue exists here, so the condition stays usable after it has asked to be
    // removed.
    void PopFromConditionQueue() override { ++pops; }
    void LostGame(std::string reason) override { lostReasons.push_back(std::move(reason)); }
    void SetSpeedControlsVisibile(bool visible) override { controlsVisible = visible; }
    void ActivateSpeedControler(bool active) override { speedControlActive = active; }
    void PrecisionViewControllerSetVisible(bool visible) override { precisionVisible = visible; }
    // Adds up over calls, while the three setters above keep just the latest value.
    void AddTotalStoppingTime(float seconds) override { totalStoppingTime += seconds; }

    StoryData& story() { return *m_story; }
    LocoDataProcessor& processor() { return *m_processor; }

    DrivingPracticeStateData state;
    std::array<bool, 5> occupancy{};
    // Declared before the processor and therefore destroyed after it, so the list outlasts the
    // callback that writes to it.
    std::vector<Command> commands;
    int pops = 0;
    std::vector<std::string> lostReasons;
    // These three flags start false, so a request for false cannot be told from no request unless
    // the test sets the flag to true first.
    bool controlsVisible = false;
    bool speedControlActive = false;
    bool precisionVisible = false;
    float totalStoppingTime = 0.0f;

private:
    std::unique_ptr<StoryData> m_story;
    std::unique_ptr<LocoDataProcessor> m_processor;
    NextGoalViewController* m_nextGoal = nullptr;
    PrecisionViewController* m_precision = nullptr;
};
