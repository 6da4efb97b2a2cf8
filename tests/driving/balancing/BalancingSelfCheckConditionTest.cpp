/*
 * Checks the question that ends a balancing round, where the player and not the track decides
 * about success. Enter builds a condition on a fake host and enters it; the tests then answer and
 * read the outcome from the host's pops and lost reasons and from the pause calls gathered in
 * pauses. Leave has to come before the next Enter, since both work on the same members.
 */
#include "tests/driving/DrivingFixture.h"
#include "tests/driving/FakeDrivingHost.h"

#include "content/Localization.h"
#include "driving/balancing/BalancingSelfCheckCondition.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "menus/frame/ScreenNarration.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class BalancingSelfCheckTest : public DrivingFixture {
protected:
    void SetUp() override {
        DrivingFixture::SetUp();
        Enter();
    }
    void TearDown() override {
        Leave();
        DrivingFixture::TearDown();
    }

    // A fresh self-check entered on a fresh host, as the scene's queue enters it.
    void Enter() {
        // The callback below appends to this shared vector, so without clearing it a second round
        // would also see the pauses of the first.
        pauses.clear();
        m_host = std::make_unique<FakeDrivingHost>();
        m_layer = engine::Node::create();
        engine::Director::getInstance()->getRunningScene()->addChild(m_layer);
        m_condition = BalancingSelfCheckCondition::create(m_layer, m_host.get(),
                                                          [this](bool paused) { pauses.push_back(paused); });
        // The fixture holds its own reference, so the condition survives the frames of a test
        // until Leave releases it.
        m_condition->retain();
        // Set to true beforehand, so that a false value later proves that entering the condition
        // switched the lever off.
        m_host->speedControlActive = true;
        m_condition->OnEnterCondition();
    }
    void Leave() {
        // The condition goes first because it was given a plain pointer to the host, which the
        // reset below destroys.
        m_condition->release();
        m_condition = nullptr;
        m_host.reset();
    }

    std::unique_ptr<FakeDrivingHost> m_host;
    engine::Node* m_layer = nullptr;
    BalancingSelfCheckCondition* m_condition = nullptr;
    std::vector<bool> pauses;
};

TEST_F(BalancingSelfCheckTest, TheQuestionPausesTheGameAndStopsTheLever) {
    ASSERT_NE(m_condition->GetQuestion(), nullptr);
    EXPECT_EQ(m_condition->GetQuestion()->getString(),
              Localization::Instance()->Localize("successfull_balanced"));
    ASSERT_NE(m_condition->GetAnswerMenu(), nullptr);
    EXPECT_EQ(m_condition->GetAnswerMenu()->getChildrenCount(), 2u);
    EXPECT_EQ(spokenClips(), std::vector<std::string>{"successfull_balanced.mp3"});
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_FALSE(m_host->speedControlActive);
    // The track is not asked: reports change nothing.
    m_host->Report(*m_condition, RailroadTriggerPositionA, true);
    EXPECT_EQ(m_host->pops, 0);
    EXPECT_TRUE(m_host->lostReasons.empty());
}

TEST_F(BalancingSelfCheckTest, YesWinsTheRoundAndNoLosesItOnce) {
    const struct {
        bool balanced;
        int pops;
        std::vector<std::string> lost;
    } cases[] = {{true, 1, {}}, {false, 0, {Localization::Instance()->Localize("lost_due_to_balancing")}}};
    for (const auto& c : cases) {
        // SetUp has already entered one condition; each case drops the current one, and the last
        // is left for TearDown.
        Leave();
        Enter();
        m_condition->Answer(c.balanced);
        // The opposite answer must count for nothing. After a yes the host still has one pop and
        // no lost reason, and pauses stays at true, false.
        m_condition->Answer(!c.balanced);
        EXPECT_EQ(m_host->pops, c.pops) << c.balanced;
        EXPECT_EQ(m_host->lostReasons, c.lost) << c.balanced;
        EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << c.balanced;
        m_condition->OnExitCondition();
        EXPECT_EQ(m_condition->GetQuestion(), nullptr);
        EXPECT_EQ(ScreenNarration::Speaker(), nullptr) << "the answered question is not spoken on";
    }
}

} // namespace
