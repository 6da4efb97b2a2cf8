/*
 * Exercises the text table on its own, with literal strings and no generated files. Two
 * parameterised suites compare the printf scanner and the value decoder with expected results. A
 * fixture then fills a table with two keys that are complete in every language, and each test
 * changes one spot and looks at what problems() or toXml() makes of it.
 */
#include "tools/assetgen/text/LocalisationTable.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

using assetgen::LocalisationTable;
using assetgen::printfConversions;

struct ConversionCase {
    const char* text;
    std::vector<std::string> conversions;
    // GoogleTest prints parameters through this operator, so a failing case shows its text instead
    // of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const ConversionCase& c) { return out << c.text; }
};

class PrintfConversions : public testing::TestWithParam<ConversionCase> {};

TEST_P(PrintfConversions, AreFoundInOrder) {
    EXPECT_EQ(printfConversions(GetParam().text), GetParam().conversions);
}

// "%%" prints a percent sign and takes no argument, so it counts as no conversion. A lone "%" at
// the end comes back as "%?", which keeps it visible when two languages are compared.
INSTANTIATE_TEST_SUITE_P(Cases, PrintfConversions,
                         testing::Values(ConversionCase{"no conversion", {}},
                                         ConversionCase{"Level %s of %s", {"%s", "%s"}},
                                         ConversionCase{"100%% sure", {}},
                                         ConversionCase{"%d and %5.2f", {"%d", "%5.2f"}},
                                         ConversionCase{"half done: 50%", {"%?"}},
                                         ConversionCase{"50% off", {"% o"}} /* printf reads "% o" */,
                                         ConversionCase{"第%s关", {"%s"}}));

struct DecodeCase {
    const char* written;
    const char* decoded;
    friend std::ostream& operator<<(std::ostream& out, const DecodeCase& c) { return out << c.written; }
};

class DecodeValue : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeValue, TurnsEscapesAndQuotesIntoText) {
    EXPECT_EQ(LocalisationTable::decodeValue(GetParam().written), GetParam().decoded);
}

// In the C++ literals each backslash is doubled, so the first case is a backslash and an n in the
// written value. Quotes are dropped only where they enclose the whole value, which is how outer
// blanks are kept; those inside "say "hi" now" stay.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeValue,
                         testing::Values(DecodeCase{"one\\ntwo", "one\ntwo"}, DecodeCase{"\"not \"", "not "},
                                         DecodeCase{"\" seconds.\"", " seconds."},
                                         DecodeCase{"back\\\\slash", "back\\slash"},
                                         DecodeCase{"say \"hi\" now", "say \"hi\" now"}));

class LocalisationProblems : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& language : LocalisationTable::languages()) {
            table.set("about", language, "About " + language);
            table.set("it_is", language, "It is %s.");
        }
    }
    LocalisationTable table;
};

TEST_F(LocalisationProblems, CompleteTableHasNone) {
    EXPECT_TRUE(table.problems().empty());
}

TEST_F(LocalisationProblems, MissingLanguageIsReported) {
    table.set("new_key", "en", "New");
    table.set("new_key", "de", "Neu");
    const auto problems = table.problems();
    ASSERT_EQ(problems.size(), 3u); // es, nl, zh-cn
    EXPECT_EQ(problems[0], "text \"new_key\" is missing in es");
}

TEST_F(LocalisationProblems, DifferentConversionsAreReported) {
    // Overwrites the text that had one %s. English is the reference, so only nl is reported and
    // the other languages stay quiet.
    table.set("it_is", "nl", "Het is.");
    const auto problems = table.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "text \"it_is\" has other printf conversions in nl than in en");
}

TEST_F(LocalisationProblems, EmptyTextIsReported) {
    // "about" holds no conversion in any language, so emptying it yields this one message and no
    // conversion mismatch beside it.
    table.set("about", "zh-cn", "");
    EXPECT_EQ(table.problems(), std::vector<std::string>{"text \"about\" is empty in zh-cn"});
}

TEST_F(LocalisationProblems, XmlKeepsKeyFirstAndEveryLanguage) {
    // The key sorts between "about" and "it_is" but is expected as the last node below, so nodes
    // must follow the order in which keys were first set.
    table.set("cluedo_not_prefix_in_games", "en", "not ");
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(table.toXml().c_str()), tinyxml2::XML_SUCCESS);
    const auto* node = document.RootElement()->FirstChildElement("node");
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->FirstAttribute()->Name(), "key");
    EXPECT_STREQ(node->Attribute("key"), "about");
    EXPECT_STREQ(node->FirstChildElement("zh-cn")->GetText(), "About zh-cn");
    const auto* last = document.RootElement()->LastChildElement("node");
    EXPECT_STREQ(last->FirstChildElement("en")->GetText(), "not "); // the trailing blank survives
}
