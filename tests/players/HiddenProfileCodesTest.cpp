/*
 * Checks that certain names given to HiddenProfileCodes::Apply switch a boolean setting and return
 * a title and text to show, while other names return nothing. The parameterised test applies each
 * code twice, so it sees the setting go on and off again. Two plain tests cover near misses and
 * codes that are replaced through the settings.
 */
#include "players/HiddenProfileCodes.h"

#include "menus/frame/Menu_BaseScene.h"

#include "tests/support/GameStateTest.h"

namespace {

struct CodeCase {
    const char* name;
    const char* flag;
    const char* onText;
    const char* offText;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CodeCase. It prints the code instead of raw bytes.
void PrintTo(const CodeCase& value, std::ostream* out) {
    *out << value.name;
}

class HiddenProfileCodesTest : public GameStateTest, public testing::WithParamInterface<CodeCase> {
protected:
    // A missing key reads as false, so a setting that was never written counts as off.
    static bool flag(const char* key) { return engine::UserDefault::getInstance().getBoolForKey(key, false); }
};

TEST_P(HiddenProfileCodesTest, CodeFlipsItsSettingAndSaysTheNewState) {
    const CodeCase& code = GetParam();
    const auto on = HiddenProfileCodes::Apply(code.name);
    // Stops the test here, because the next lines dereference the optional.
    ASSERT_TRUE(on.has_value());
    EXPECT_EQ(on->title, "Freigeschalten");
    EXPECT_EQ(on->text, code.onText);
    EXPECT_TRUE(flag(code.flag));

    // Flushed: a restart reads the new value.
    engine::UserDefault::getInstance().setFilePath(engine::UserDefault::getInstance().getFilePath());
    EXPECT_TRUE(flag(code.flag));

    // The same call as before; only the stored setting decides that it now switches off.
    const auto off = HiddenProfileCodes::Apply(code.name);
    ASSERT_TRUE(off.has_value());
    EXPECT_EQ(off->text, code.offText);
    EXPECT_FALSE(flag(code.flag));
}

INSTANTIATE_TEST_SUITE_P(BothCodes, HiddenProfileCodesTest,
                         testing::Values(CodeCase{"kolibrix", Menu_BaseScene::kDebugButtonsSetting,
                                                  "Debug Buttons aktiviert", "Debug Buttons deaktiviert"},
                                         CodeCase{"tulpenow", Menu_BaseScene::kMesseSetting,
                                                  "Messe Version aktiviert", "Messe Version deaktiviert"}));

class HiddenProfileCodesSettingsTest : public GameStateTest {};

TEST_F(HiddenProfileCodesSettingsTest, OnlyTheExactCodeCounts) {
    // Near misses by case, by a trailing space and by a missing ending, then an empty name and an
    // ordinary one.
    for (const char* name : {"Kolibrix", "kolibrix ", "tulpe", "", "Player"}) {
        EXPECT_FALSE(HiddenProfileCodes::Apply(name).has_value()) << name;
    }
    // Asks for the key and not its value, since a stored false would look the same as a setting
    // left alone.
    EXPECT_FALSE(engine::UserDefault::getInstance().hasKey(Menu_BaseScene::kDebugButtonsSetting));
    EXPECT_FALSE(engine::UserDefault::getInstance().hasKey(Menu_BaseScene::kMesseSetting));
}

TEST_F(HiddenProfileCodesSettingsTest, CodesComeFromTheSettings) {
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setStringForKey(HiddenProfileCodes::kDebugCodeSetting, "sesam");
    // The code in the settings replaces the built-in one; it does not work beside it.
    EXPECT_FALSE(HiddenProfileCodes::Apply("kolibrix").has_value());
    EXPECT_TRUE(HiddenProfileCodes::Apply("sesam").has_value());
    EXPECT_TRUE(settings.getBoolForKey(Menu_BaseScene::kDebugButtonsSetting, false));

    // A code set to nothing is off; an empty name must not flip it.
    settings.setStringForKey(HiddenProfileCodes::kTradeFairCodeSetting, "");
    EXPECT_FALSE(HiddenProfileCodes::Apply("").has_value());
    // With its code emptied, the built-in word no longer works either.
    EXPECT_FALSE(HiddenProfileCodes::Apply("tulpenow").has_value());
}

} // namespace
