/*
 * Covers the table of loco types and the processor that turns lever actions into drive commands.
 * LocoDataProvider supplies a type's speeds and accelerations; LocoDataProcessor keeps a
 * fractional speed and a direction, and hands a whole step with the direction to a callback, which
 * the fixture records in sent. The speed cap and the direction listener are static, so they act on
 * every processor and the fixture puts them back after each test. Speeds are steps on a scale
 * where 300 km/h equals 126, so one km/h is 0.42 steps.
 */
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The expected row of one type. maxStep follows from topSpeed: 220 × 0.42 = 92.4, 160 × 0.42 =
// 67.2 and 140 × 0.42 = 58.8. The park name belongs to story package 0, the detective name to
// package 1.
struct LocoRow {
    LocoType type;
    const char* parkName;
    const char* detectiveName;
    int topSpeed;
    float maxStep;
    float acceleration;
    const char* dashboard;
};

TEST(LocoDataProvider, HoldsTheFourTypesInOrder) {
    const LocoRow rows[] = {
        {LocoTypeSpeedy, "Speedy", "ICE", 220, 92.4f, 1.0f, "loco_hud_blue.png"},
        {LocoTypeNorma, "Norma", "IC", 160, 67.2f, 1.3f, "loco_hud_green.png"},
        {LocoTypeSchnecky, "Schnecky", "RE", 140, 58.8f, 2.0f, "loco_hud_yellow.png"},
        {LocoTypeAI, "AILoco", "AILoco", 160, 67.2f, 2.0f, ""},
    };
    LocoDataProvider& provider = LocoDataProvider::Instance();
    ASSERT_EQ(provider.GetLocoTypes().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const LocoRow& row = rows[i];
        const LocoData& loco = provider.GetLocoTypes()[i];
        EXPECT_EQ(loco.type, row.type);
        // Compares addresses: the lookup must return the stored entry itself, not an equal one.
        EXPECT_EQ(provider.GetLocoDataByType(row.type), &loco);
        EXPECT_EQ(provider.GetLocoNameAccordingToStoryPackage(0, row.type), row.parkName);
        EXPECT_EQ(provider.GetLocoNameAccordingToStoryPackage(1, row.type), row.detectiveName);
        EXPECT_EQ(loco.topSpeed, row.topSpeed);
        // Turbo does not raise the top speed of these types; it acts on the acceleration alone.
        EXPECT_EQ(loco.turboTopSpeed, row.topSpeed);
        EXPECT_FLOAT_EQ(loco.GetHalvorMaxSpeed(false), row.maxStep);
        EXPECT_FLOAT_EQ(loco.GetHalvorMaxSpeed(true), row.maxStep);
        EXPECT_FLOAT_EQ(loco.brakeStep, 0.2f);
        EXPECT_FLOAT_EQ(loco.acceleration, row.acceleration);
        EXPECT_FLOAT_EQ(loco.strongAcceleration, row.acceleration);
        EXPECT_EQ(loco.dashboardImage, row.dashboard);
    }
    // An unknown id gives a null pointer, while an unknown type or story package gives an empty
    // name.
    EXPECT_EQ(provider.GetLocoDataByID(99), nullptr);
    EXPECT_EQ(provider.GetLocoNameAccordingToStoryPackage(0, 7), "");
    EXPECT_EQ(provider.GetLocoNameAccordingToStoryPackage(2, 0), "");
}

TEST(LocoData, FullStepIsThreeHundredKmh) {
    LocoData loco;
    loco.topSpeed = 300;
    loco.turboTopSpeed = 150;
    EXPECT_FLOAT_EQ(loco.GetHalvorMaxSpeed(false), 126.0f);
    EXPECT_FLOAT_EQ(loco.GetHalvorMaxSpeed(true), 63.0f);
}

// A processor for one provider type that records every drive command it sends.
class LocoProcessor : public testing::Test {
protected:
    LocoDataProcessor make(LocoType type) {
        // Works on a copy, which the tests also pass to speedControlAction, so the provider's
        // shared entry is not handed out for changes. Calling make again replaces the copy with
        // the new type's data.
        loco = *LocoDataProvider::Instance().GetLocoDataByType(type);
        return LocoDataProcessor(loco,
                                 [this](int speed, bool forward) { sent.emplace_back(speed, forward); });
    }
    ~LocoProcessor() override {
        // The listener may hold references to locals of the finished test, and a cap left behind
        // would slow the locos of the next one.
        LocoDataProcessor::setDirectionListener({});
        LocoDataProcessor::SetSpeedCap(1.0f);
    }

    LocoData loco;
    std::vector<std::pair<int, bool>> sent;
};

TEST_F(LocoProcessor, FullLeverFromStandstillSendsStepOne) {
    LocoDataProcessor processor = make(LocoTypeSpeedy);
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, true, false);
    EXPECT_FLOAT_EQ(processor.getSpeed(), 1.0f);
    EXPECT_EQ(sent, (std::vector<std::pair<int, bool>>{{1, true}}));
}

// Turbo multiplies the acceleration by 1.5. Schnecky's 2.0 at full lever gives 3.0, and strong
// acceleration at half lever adds 0.5 × 2.0 × 1.5 = 1.5, making 4.5.
TEST_F(LocoProcessor, TurboMultipliesTheAcceleration) {
    LocoDataProcessor processor = make(LocoTypeSchnecky);
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, true, true);
    EXPECT_FLOAT_EQ(processor.getSpeed(), 3.0f);
    processor.speedControlAction(LocoDataProcessor::kActionStrongAccelerate, 0.5f, &loco, true, true);
    EXPECT_FLOAT_EQ(processor.getSpeed(), 4.5f);
}

TEST_F(LocoProcessor, ReversingBrakesToAStandstillFirst) {
    LocoDataProcessor processor = make(LocoTypeNorma);
    std::vector<bool> asked;
    LocoDataProcessor::setDirectionListener([&](bool forward) { asked.push_back(forward); });
    // A lever of 10 / 1.3 times Norma's acceleration of 1.3 reaches step 10 in a single call.
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 10.0f / 1.3f, &loco, true, false);
    ASSERT_NEAR(processor.getSpeed(), 10.0f, 1e-4f);
    int calls = 0;
    while (processor.getDirection()) {
        const float before = processor.getSpeed();
        // The lever asks for backward while the loco still runs forward, so each call brakes by
        // the acceleration of 1.3, not by the brake step of 0.2. The direction changes only in the
        // call that reaches zero.
        processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, false, false);
        ++calls;
        if (processor.getDirection()) {
            EXPECT_NEAR(before - processor.getSpeed(), 1.3f, 1e-4f);
        } else {
            EXPECT_EQ(processor.getSpeed(), 0.0f);
        }
    }
    // 10 = 7 × 1.3 + 0.9: the eighth call reaches 0 and turns the loco.
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(sent.back(), std::make_pair(0, false));
    EXPECT_FALSE(asked.back());
    // Now backward, the same lever accelerates.
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, false, false);
    EXPECT_FLOAT_EQ(processor.getSpeed(), 1.3f);
}

TEST_F(LocoProcessor, LimitCapsTheTopSpeed) {
    LocoDataProcessor processor = make(LocoTypeSpeedy);
    // A hundred calls at one step each would reach 100, so it is the limit that stops the speed at
    // 0.5 × 92.4 = 46.2.
    for (int i = 0; i < 100; ++i) {
        processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, 0.5f, true, false);
    }
    EXPECT_FLOAT_EQ(processor.getSpeed(), 46.2f);
    // A limit above 1 still allows only the top speed.
    for (int i = 0; i < 100; ++i) {
        processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, 2.0f, true, false);
    }
    EXPECT_FLOAT_EQ(processor.getSpeed(), 92.4f);
    // The command carries the whole step only: 92.4 goes out as 92.
    EXPECT_EQ(sent.back(), std::make_pair(92, true));
}

TEST_F(LocoProcessor, SpeedCapHoldsEveryDriveBelowItsShareOfTopSpeed) {
    struct Row {
        float cap;
        float limit;
        float top; // Speedy's 92.4 steps times the smaller of cap (held to 0.3 .. 1) and limit
    };
    // Cap and limit do not multiply: 0.5 with 0.4 gives 0.4 × 92.4 = 36.96, not 18.48. A cap of
    // 0.1 is raised to 0.3, which gives 27.72, and 1.5 is lowered to 1.
    const Row rows[] = {{0.5f, 1.0f, 46.2f}, {0.5f, 0.4f, 36.96f}, {0.1f, 1.0f, 27.72f}, {1.5f, 1.0f, 92.4f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cap);
        LocoDataProcessor::SetSpeedCap(row.cap);
        LocoDataProcessor processor = make(LocoTypeSpeedy);
        for (int i = 0; i < 150; ++i) {
            processor.speedControlAction(LocoDataProcessor::kActionStrongAccelerate, 1.0f, &loco, row.limit,
                                         true, false);
        }
        EXPECT_NEAR(processor.getSpeed(), row.top, 1e-3f);
        EXPECT_EQ(sent.back().first, static_cast<int>(row.top));
        // Emptied so that a later row cannot pass on a command recorded for an earlier one.
        sent.clear();
    }
}

TEST_F(LocoProcessor, LoweredCapSlowsALocoAlreadyFaster) {
    LocoDataProcessor processor = make(LocoTypeNorma);
    for (int i = 0; i < 100; ++i) {
        processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, true, false);
    }
    ASSERT_FLOAT_EQ(processor.getSpeed(), 67.2f);
    LocoDataProcessor::SetSpeedCap(0.5f);
    // The next action applies the new cap in one go, even though the lever still accelerates: 67.2
    // drops to 33.6, sent as 33.
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 1.0f, &loco, true, false);
    EXPECT_FLOAT_EQ(processor.getSpeed(), 33.6f);
    EXPECT_EQ(sent.back(), std::make_pair(33, true));
}

TEST_F(LocoProcessor, BrakeAndRollOutNeverGoBelowZero) {
    LocoDataProcessor processor = make(LocoTypeNorma);
    // 0.25 × 1.3 gives 0.325. The first brake takes off 0.2 and leaves 0.125; the second would go
    // below zero and is held at 0, and rolling out with action 0 keeps it there.
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 0.25f, &loco, true, false);
    processor.speedControlAction(LocoDataProcessor::kActionBrake, 1.0f, &loco, true, false);
    EXPECT_NEAR(processor.getSpeed(), 0.125f, 1e-6f);
    processor.speedControlAction(LocoDataProcessor::kActionBrake, 1.0f, &loco, true, false);
    EXPECT_EQ(processor.getSpeed(), 0.0f);
    processor.speedControlAction(0, 1.0f, &loco, true, false);
    EXPECT_EQ(processor.getSpeed(), 0.0f);
}

TEST_F(LocoProcessor, CommandsGoOutOnlyWhenStepOrDirectionChanges) {
    LocoDataProcessor processor = make(LocoTypeSpeedy);
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 0.4f, &loco, true, false);
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 0.4f, &loco, true, false);
    processor.speedControlAction(LocoDataProcessor::kActionAccelerate, 0.4f, &loco, true, false);
    // Steps 0, 0, 1: the first command always goes out, the second repeats step 0.
    EXPECT_EQ(sent, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}}));
    // Sends step 1 again although nothing changed, and still forward, so the argument is not the
    // direction. StopLoco then sends step 0 and keeps the direction as well.
    processor.sendSpeedImmediatly(false);
    processor.StopLoco();
    EXPECT_EQ(sent, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {1, true}, {0, true}}));
}

struct KmhCase {
    LocoType type;
    float speed;
    bool turbo;
    int kmh;
};

// Divides the step by 0.42 and drops the fraction: 46.2 gives 110, while 0.4 is about 0.95 km/h
// and shows as 0.
TEST_F(LocoProcessor, ConvertsStepsToKmh) {
    const KmhCase cases[] = {
        {LocoTypeNorma, 67.2f, false, 160},
        {LocoTypeSpeedy, 46.2f, false, 110},
        {LocoTypeSchnecky, 0.0f, false, 0},
        {LocoTypeSchnecky, 0.4f, true, 0},
    };
    for (const KmhCase& entry : cases) {
        LocoDataProcessor processor = make(entry.type);
        while (processor.getSpeed() < entry.speed) {
            // Drives to the wanted speed by full lever calls and one last partial call, whose
            // lever is the remaining distance divided by the acceleration.
            const float step = std::min(1.0f, (entry.speed - processor.getSpeed()) / loco.acceleration);
            processor.speedControlAction(LocoDataProcessor::kActionAccelerate, step, &loco, true, false);
            // Rounding can leave the speed a hair below the target, where further calls no longer
            // move it; without this exit the loop might not end.
            if (step < 1e-6f) {
                break;
            }
        }
        EXPECT_EQ(processor.getKmh(entry.turbo), entry.kmh) << entry.type << " at " << entry.speed;
        EXPECT_EQ(processor.getLocoSpeedKMHString(entry.turbo), std::to_string(entry.kmh) + " kmh");
    }
    LocoDataProcessor processor = make(LocoTypeNorma);
    EXPECT_EQ(processor.getMaxSpeedInKmH(false), 160);
    EXPECT_EQ(processor.getMaxSpeedInKmH(true), 160);
}

} // namespace
