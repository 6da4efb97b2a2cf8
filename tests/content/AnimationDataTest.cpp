/*
 * Checks how the XML of a level becomes a LevelData with its start and end animation and their
 * actions. Each test writes a small level as text, has ParseLevel read it and looks at the
 * resulting fields. Much of it is about defaults: what a field holds when its attribute is absent,
 * zero or spelled differently.
 */
#include "content/LevelData.h"

#include <tinyxml2.h>

#include <gtest/gtest.h>

namespace {

// The XML document is gone when this returns, so a level must not keep pointers into it. The parse
// result is checked with EXPECT because ASSERT can only be used in functions that return void.
std::unique_ptr<LevelData> ParseLevel(const char* xml) {
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.Parse(xml), tinyxml2::XML_SUCCESS);
    auto level = std::make_unique<LevelData>();
    level->ParseXMLElement(document.RootElement());
    return level;
}

// The type decides, not the order in the file: "end" fills endAnimation although it comes first,
// no type fills startAnimation, and "middle" ends up in neither. Trigger numbers count from A as
// 0, so 2 and 4 are C and E. An unknown state type leaves the state null.
TEST(AnimationDataTest, TypeDecidesWhereAnAnimationGoes) {
    std::unique_ptr<LevelData> level = ParseLevel(R"(<level id="3" name="Three" newFeature="7">
        <animation id="closing" type="end" transitionDuration="0"/>
        <animation id="other" type="middle"/>
        <animation id="opening"><background path="bg.png" contentScaleY="true"/></animation>
        <onlyTriggerInTrigger>2</onlyTriggerInTrigger><onlyTriggerInTrigger>4</onlyTriggerInTrigger>
        <state type="unknownGame"/></level>)");
    EXPECT_EQ(level->id, 3);
    EXPECT_EQ(level->newFeature, 7);
    ASSERT_TRUE(level->startAnimation);
    ASSERT_TRUE(level->endAnimation);
    EXPECT_EQ(level->startAnimation->id, "opening");
    // 0.5 is the default for an absent duration; the explicit 0 of the end animation is kept and
    // not taken for absent.
    EXPECT_FLOAT_EQ(level->startAnimation->transitionDuration, 0.5f);
    EXPECT_EQ(level->endAnimation->id, "closing");
    EXPECT_FLOAT_EQ(level->endAnimation->transitionDuration, 0.0f);
    EXPECT_EQ(level->triggerPositions,
              (std::vector<RailroadTriggerPosition>{RailroadTriggerPositionC, RailroadTriggerPositionE}));
    EXPECT_FALSE(level->state);
}

TEST(AnimationDataTest, ActionsKeepTheirKindAndAttributes) {
    std::unique_ptr<LevelData> level = ParseLevel(R"(<level><animation>
        <background path="bg.png" contentScaleY="true"/>
        <image id="4" path="kid.png" atTime="1.5" afterID="2" animationMode="MoveTo" startPosition="10"
               endPosition="34" mirrorX="true" scale="0.5" contentScaleY="false" zIndex="-3" selfDestroy="True"/>
        <unlockContent unlockStory="2" unlockGame="1"/>
        <sparkle/></animation></level>)");
    const auto& actions = level->startAnimation->actions;
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0]->kind, 0);
    // The field reads back as the opposite of the attribute: "true" on the background gives false
    // here, and "false" on the image below gives true. The lift follows the field: in the same
    // 1536 x 768 window it is 50 for the background and 0 for the image.
    EXPECT_FALSE(actions[0]->contentScaleY);
    EXPECT_FLOAT_EQ(actions[0]->GetWideScreenLift(1536.0f, 768.0f), 50.0f);
    EXPECT_FLOAT_EQ(actions[0]->GetWideScreenLift(1024.0f, 768.0f), 0.0f);
    const AnimationActionData& image = *actions[1];
    EXPECT_EQ(image.kind, 2);
    EXPECT_EQ(image.id, 4);
    EXPECT_FLOAT_EQ(image.atTime, 1.5f);
    EXPECT_EQ(image.afterID, 2);
    EXPECT_EQ(image.animationMode, 3);
    EXPECT_EQ(image.endPosition, 34);
    EXPECT_TRUE(image.mirrorX);
    EXPECT_FALSE(image.mirrorY);
    EXPECT_FLOAT_EQ(image.scale, 0.5f);
    EXPECT_TRUE(image.contentScaleY);
    EXPECT_EQ(image.zIndex, -3);
    // "True" with a capital letter does not count as true, while the lower-case "true" of mirrorX
    // does.
    EXPECT_FALSE(image.selfDestroy);
    EXPECT_FLOAT_EQ(image.duration, 0.5f);
    EXPECT_FLOAT_EQ(image.GetWideScreenLift(1536.0f, 768.0f), 0.0f);
    EXPECT_EQ(actions[2]->kind, 11);
    EXPECT_EQ(actions[2]->unlockStory, 2);
    EXPECT_EQ(actions[2]->unlockGame, 1);
    // An unknown element is kept as an action of kind -1 with its name, so the actions after the
    // known ones are not lost.
    EXPECT_EQ(actions[3]->kind, -1);
    EXPECT_EQ(actions[3]->elementName, "sparkle");
}

// A zIndex of 0 is treated like an absent one, so a background or foreground cannot be placed at
// 0: it gets -9999 or 30000. Other values are kept, and an image or text simply stays at 0.
TEST(AnimationDataTest, UnsetDrawingOrderPutsBackgroundsBehindAndForegroundsInFront) {
    struct Case {
        const char* element;
        int zIndex;
    };
    const std::vector<Case> cases = {
        {R"(<background/>)", -9999},          {R"(<background zIndex="0"/>)", -9999},
        {R"(<background zIndex="4"/>)", 4},   {R"(<foreground/>)", 30000},
        {R"(<foreground zIndex="-2"/>)", -2}, {R"(<image/>)", 0},
        {R"(<text zIndex="0"/>)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The joined string is a temporary that lives until the end of this whole statement, so
        // its c_str() stays valid during ParseLevel.
        std::unique_ptr<LevelData> level =
            ParseLevel((std::string("<level><animation>") + c.element + "</animation></level>").c_str());
        ASSERT_EQ(level->startAnimation->actions.size(), 1u);
        EXPECT_EQ(level->startAnimation->actions[0]->zIndex, c.zIndex);
    }
}

} // namespace
