/*
 * Checks how a template's placeholders expand (values, sums, defaults, colour filters and
 * fragments) and which messages come back for input that cannot expand. The fixture holds a
 * library with three fragments and a key map, and its helper stores a text as template "t" and
 * expands it with those keys. Both parameter tables send their texts through that helper: one
 * compares the output, the other searches the error for a phrase.
 */
#include "tools/assetgen/TemplateLibrary.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

class TemplateLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        m_library.addFragment("dot", "<circle fill=\"{{c1}}\"/>");
        // The first use of dot takes c1 from the caller's keys and the second overrides it, so one
        // expansion shows both #ff8000 and #00ff00.
        m_library.addFragment("pair", "{{@dot}}{{@dot c1=#00ff00}}");
        // Includes itself, so its expansion can end only through the library's limit on nesting.
        m_library.addFragment("loop", "{{@loop}}");
    }
    std::string expand(const std::string& text, std::string* error = nullptr) {
        m_library.addTemplate("t", text);
        std::string out, why;
        const bool ok = m_library.expand("t", m_keys, out, why);
        if (error)
            *error = why;
        // A refusal becomes a fixed word, so one string comparison tells success from failure and
        // partial output is dropped.
        return ok ? out : "FAILED";
    }
    TemplateLibrary m_library;
    std::map<std::string, std::string> m_keys{
        {"W", "200"}, {"c1", "#ff8000"}, {"named", "lila"}, {"icon", "@dot"}};
};

struct Substitution {
    const char* text;
    const char* expected;
};

void PrintTo(const Substitution& c, std::ostream* os) {
    *os << c.text;
}

class TemplateSubstitution : public TemplateLibraryTest, public testing::WithParamInterface<Substitution> {};

TEST_P(TemplateSubstitution, ReplacesEachForm) {
    EXPECT_EQ(expand(GetParam().text), GetParam().expected);
}

// With c1 = #ff8000, dark matches each channel times 0.7 (255 to b3, 128 to 5a) and light matches
// a move of 35% towards 255 (128 to ac, 0 to 59). An empty default after the bar still counts as
// given and yields an empty string.
INSTANTIATE_TEST_SUITE_P(
    Forms, TemplateSubstitution,
    testing::Values(Substitution{"w={{W}}", "w=200"},
                    Substitution{"{{W/2}} {{W*0.25}} {{W+8}} {{W-8}}", "100 50 208 192"},
                    Substitution{"{{missing|none}}", "none"}, Substitution{"{{missing|}}", ""},
                    Substitution{"{{c1:dark}}", "#b35a00"}, Substitution{"{{c1:light}}", "#ffac59"},
                    Substitution{"{{named}}", "#9650c8"},
                    Substitution{"{{icon}}", "<circle fill=\"#ff8000\"/>"},
                    Substitution{"{{@pair}}", "<circle fill=\"#ff8000\"/><circle fill=\"#00ff00\"/>"},
                    Substitution{"plain text", "plain text"}));

struct Failure {
    const char* text;
    const char* expectedInError;
};

void PrintTo(const Failure& c, std::ostream* os) {
    *os << c.text;
}

class TemplateFailure : public TemplateLibraryTest, public testing::WithParamInterface<Failure> {};

TEST_P(TemplateFailure, ReportsWhatIsWrong) {
    std::string error;
    EXPECT_EQ(expand(GetParam().text, &error), "FAILED");
    EXPECT_NE(error.find(GetParam().expectedInError), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateFailure,
                         testing::Values(Failure{"{{nothere}}", "parameter 'nothere' is not given"},
                                         Failure{"{{@nofragment}}", "unknown fragment '@nofragment'"},
                                         Failure{"{{@loop}}", "nest too deep"}, Failure{"{{W", "unclosed"},
                                         Failure{"{{c1*2}}", "is not a number"},
                                         Failure{"{{W:dark}}", "is not a colour"},
                                         Failure{"{{c1:shiny}}", "unknown colour filter"},
                                         Failure{"{{@dot c1}}", "bad key=value"}));

TEST_F(TemplateLibraryTest, UnknownTemplateIsAnError) {
    std::string out, error;
    EXPECT_FALSE(m_library.expand("nosuch", m_keys, out, error));
    EXPECT_NE(error.find("unknown template 'nosuch'"), std::string::npos);
}

} // namespace
} // namespace assetgen
