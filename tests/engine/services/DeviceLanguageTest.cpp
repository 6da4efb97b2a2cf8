/*
 * Pins down how the device language is chosen: a locale code is reduced to its language part, and
 * the code itself comes from an explicit option or from environment variables in a fixed order of
 * strength. DeviceLanguage keeps the option and the environment reader as static state, so the
 * fixture swaps in a reader backed by a map and puts both back after each test. The code table
 * needs no fixture state because fromCode works on its argument alone.
 */
#include "engine/services/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

using engine::DeviceLanguage;
using engine::LanguageType;

namespace {

struct CodeCase {
    const char* code;
    LanguageType expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CodeCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const CodeCase& value, std::ostream* out) {
    *out << '"' << value.code << '"';
}

class DeviceLanguageCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(DeviceLanguageCodeTest, MapsTheLanguagePart) {
    EXPECT_EQ(DeviceLanguage::fromCode(GetParam().code), GetParam().expected);
}

// Case is ignored, and "_", "-", "." or "@" ends the language part. "nb", "nn" and "no" all give
// Norwegian. Unknown codes, "C", "POSIX" and the empty string fall back to English, and "denglish"
// shows that the whole part is compared, not just its first two letters.
INSTANTIATE_TEST_SUITE_P(
    Codes, DeviceLanguageCodeTest,
    testing::Values(CodeCase{"de_DE.UTF-8", LanguageType::German}, CodeCase{"de", LanguageType::German},
                    CodeCase{"DE-at", LanguageType::German}, CodeCase{"es_ES@euro", LanguageType::Spanish},
                    CodeCase{"zh_CN.UTF-8", LanguageType::Chinese}, CodeCase{"zh-cn", LanguageType::Chinese},
                    CodeCase{"nb_NO.UTF-8", LanguageType::Norwegian}, CodeCase{"no", LanguageType::Norwegian},
                    CodeCase{"nn", LanguageType::Norwegian}, CodeCase{"nl_NL", LanguageType::Dutch},
                    CodeCase{"nl_BE.UTF-8", LanguageType::Dutch},
                    CodeCase{"en_GB.UTF-8", LanguageType::English},
                    CodeCase{"fr_FR.UTF-8", LanguageType::French}, CodeCase{"it", LanguageType::Italian},
                    CodeCase{"C", LanguageType::English}, CodeCase{"C.UTF-8", LanguageType::English},
                    CodeCase{"POSIX", LanguageType::English}, CodeCase{"", LanguageType::English},
                    CodeCase{"xx_YY", LanguageType::English}, CodeCase{"denglish", LanguageType::English}));

// A fake environment per test; the option and the reader are restored afterwards.
class DeviceLanguageTest : public testing::Test {
protected:
    void SetUp() override {
        // The map is read at the time of each call, so a test may change variables after SetUp. A
        // missing name yields null, as std::getenv does.
        DeviceLanguage::setEnvironment([this](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        });
    }
    void TearDown() override {
        DeviceLanguage::setOption("");
        // The fake reader holds a pointer to this fixture and must be replaced before the fixture
        // is destroyed.
        DeviceLanguage::setEnvironment([](const char* name) -> const char* { return std::getenv(name); });
    }

    std::map<std::string, std::string> variables;
};

TEST_F(DeviceLanguageTest, OptionWinsOverTheEnvironment) {
    variables = {{"LANG", "de_DE.UTF-8"}};
    DeviceLanguage::setOption("nb");
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::Norwegian);
    // An empty option means no option, so LANG decides again.
    DeviceLanguage::setOption("");
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::German);
}

// Each step adds a stronger variable while the weaker ones stay set: LANG, then LC_MESSAGES,
// LC_ALL and finally LANGUAGE.
TEST_F(DeviceLanguageTest, EnvironmentPrecedence) {
    variables = {{"LANG", "de_DE.UTF-8"}};
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::German);
    variables["LC_MESSAGES"] = "es_ES.UTF-8";
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::Spanish);
    variables["LC_ALL"] = "nl_NL.UTF-8";
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::Dutch);
    // LANGUAGE may hold a colon-separated list, of which the first entry, "zh_CN", counts here.
    variables["LANGUAGE"] = "zh_CN:en";
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::Chinese);
    // An empty variable counts as unset.
    variables["LANGUAGE"] = "";
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::Dutch);
}

TEST_F(DeviceLanguageTest, NothingSetIsEnglish) {
    EXPECT_EQ(DeviceLanguage::getCurrentLanguage(), LanguageType::English);
}

} // namespace
