/*
 * Feeds short pieces of C++ source to a SourceScanner and compares the lists it returns. The table
 * of ScanCase values covers names, keys and fragments through one parameterized test, and the
 * separate tests below it cover the remaining lists and the line numbers. All of them use the
 * scanner built by scanner(), so a change to its extensions or rules can alter the outcome of any
 * case.
 */
#include "tests/contentcheck/SourceScanner.h"

#include <gtest/gtest.h>

namespace {

using Role = SourceScanner::Role;

// The rules cover each way of finding a key: a call argument, rows, a flat list (-1), a record
// without rows, a braced initializer and a field assignment. The 0 for "caption" has no effect, as
// field rules don't read the argument. Since only .png and .mp3 are listed, a literal ending in
// .jpg or .h is no file name here.
SourceScanner scanner() {
    return SourceScanner({".png", ".mp3"}, {{"Localize", 0, Role::Key},
                                            {"CreateButton", 1, Role::Key},
                                            {"kRows", 1, Role::KeyTable},
                                            {"kFlat", -1, Role::KeyTable},
                                            {"single", 2, Role::KeyTable},
                                            {"kBraced", 0, Role::KeyTable},
                                            {"caption", 0, Role::KeyField}});
}

// Drops line and role but keeps the order, so the expected lists must follow the order in which
// the scanner reports.
std::vector<std::string> texts(const std::vector<SourceScanner::Found>& found) {
    std::vector<std::string> out;
    for (const auto& f : found)
        out.push_back(f.text);
    return out;
}

// The three lists hold the complete expected result; an empty one asserts that nothing was found,
// not that it doesn't matter.
struct ScanCase {
    const char* what;
    const char* source;
    std::vector<std::string> names;
    std::vector<std::string> keys;
    std::vector<std::string> fragments;
    // GoogleTest prints the parameter of a failing case through this operator, so the message
    // shows the description.
    friend std::ostream& operator<<(std::ostream& out, const ScanCase& c) { return out << c.what; }
};

class Scan : public testing::TestWithParam<ScanCase> {};

// Comparing all three lists every time also catches a literal that lands in the wrong one or in
// two of them.
TEST_P(Scan, FindsWholeNamesKeysAndBuiltPieces) {
    const auto result = scanner().scan(GetParam().source);
    EXPECT_EQ(texts(result.names), GetParam().names);
    EXPECT_EQ(texts(result.keys), GetParam().keys);
    EXPECT_EQ(texts(result.fragments), GetParam().fragments);
}

// Sources are raw literals where possible, so they read as the code they stand for. The raw
// literal case can't be one: its source contains `)"`, which would end the outer literal early.
// Cases with an escaped \n in an ordinary literal need a real line break in the source. In the
// helper case "x" is not taken although a comma precedes it, because the lambda's braces and the
// call to f raise the depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scan,
    testing::Values(
        ScanCase{"a name", R"(auto s = Sprite::create("btn_a.png");)", {"btn_a.png"}, {}, {}},
        ScanCase{"names in comments are not used",
                 "// \"old.png\"\n/* \"older.mp3\" */ play(\"ding.mp3\");",
                 {"ding.mp3"},
                 {},
                 {}},
        ScanCase{"adjacent literals are one",
                 R"(x("Fun Park - " "Eingang.png");)",
                 {"Fun Park - Eingang.png"},
                 {},
                 {}},
        ScanCase{"escaped quote inside", R"(x("say \"hi\"", "a.mp3");)", {"a.mp3"}, {}, {}},
        ScanCase{
            "a quote in a character literal", R"(c == '"' ? "a.png" : "b.png";)", {"a.png", "b.png"}, {}, {}},
        ScanCase{"raw literal", "x(R\"(raw \"q\".png)\");", {"raw \"q\".png"}, {}, {}},
        ScanCase{
            "joined suffix", R"(return "layout_" + std::to_string(id) + "_sw.png";)", {}, {}, {"_sw.png"}},
        ScanCase{"appended suffix", R"(name += ".mp3"; s = base + "x.png";)", {}, {}, {".mp3", "x.png"}},
        ScanCase{"printf pattern", R"(snprintf(b, 9, "card_%d.png", n);)", {}, {}, {"card_%d.png"}},
        ScanCase{"a bare extension is a test", R"(if (hasEnding(name, ".png")) {})", {}, {}, {}},
        ScanCase{"a message about files", R"(error = name + " is not a .png or .jpg";)", {}, {}, {}},
        ScanCase{"other extensions", R"(#include "content/StoryData.h")", {}, {}, {}},
        ScanCase{"a key", R"(t->Localize("yes");)", {}, {"yes"}, {}},
        ScanCase{"keys of a choice",
                 R"(Localize(ok ? "connect_successfull" : "connect_to_loco"))",
                 {},
                 {"connect_successfull", "connect_to_loco"},
                 {}},
        ScanCase{"a key read from a variable", R"(Localize(key); Localize(row.caption);)", {}, {}, {}},
        ScanCase{"a built key", R"(Localize("story_" + id);)", {}, {}, {"story_"}},
        ScanCase{"a literal inside a nested call is not the key", R"(Localize(pick("a", "b"));)", {}, {}, {}},
        ScanCase{"a helper's key argument",
                 R"(CreateButton(image, "back", [this](Ref*) { f("x", 1); }, 2.0f);)",
                 {},
                 {"back"},
                 {}},
        ScanCase{"only the rule's argument counts", R"(CreateButton("btn_Back", key, "other");)", {}, {}, {}},
        ScanCase{"a table's key field",
                 R"(const Row kRows[] = {{1, "cap_a", "btn_A", "a.png"}, {Pick("p", "q"), "cap_b", "t"}};)",
                 {"a.png"},
                 {"cap_a", "cap_b"},
                 {}},
        ScanCase{"a flat table of keys",
                 R"(const char* const kFlat[] = {"", "x_caption", "y.png", "z"};)",
                 {"y.png"},
                 {"x_caption", "z"},
                 {}},
        ScanCase{"a single record", R"(const Row single = {0, "cap", "text", "", false};)", {}, {"text"}, {}},
        ScanCase{"a record in braces",
                 R"(constexpr Bar kBraced{"menu", "btn_Menue_normal.png"};)",
                 {"btn_Menue_normal.png"},
                 {"menu"},
                 {}},
        ScanCase{"a key field's literal values",
                 R"(look.caption = "locked"; p->caption = ok ? "a" : f("b"); look.caption = line.name;)",
                 {},
                 {"locked", "a"},
                 {}},
        ScanCase{"a key field built at run time", R"(look.caption = scene + " " + n;)", {}, {}, {" "}},
        ScanCase{"a field's name elsewhere", R"(const char* caption = "x"; f(caption, "y");)", {}, {}, {}},
        ScanCase{"a use of the table is not a table",
                 R"(f(kRows[0].caption, "x"); g(other = {"y"});)",
                 {},
                 {},
                 {}},
        ScanCase{"a declaration names nothing",
                 "Item* CreateButton(const std::string& key,\n const std::string& image);",
                 {},
                 {},
                 {}}));

// "btn_Ok" is enclosed by parentheses, so it counts as whole although a `+` follows the call. "a"
// touches a `+` and has no extension, so it appears in neither list, and the empty literal is
// dropped.
TEST(Scan, KeepsOtherWholeLiteralsAsPossibleStems) {
    const auto result = scanner().scan(
        R"(look.normalImage = std::string("btn_Ok") + "_normal.png"; setName("x"); f("a" + b, "");)");
    // The outer parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma between the braces.
    EXPECT_EQ(texts(result.literals), (std::vector<std::string>{"btn_Ok", "x"}));
    EXPECT_EQ(texts(result.fragments), std::vector<std::string>{"_normal.png"});
}

// The literal key and the choice between two literals give no lookup. The declaration does, as the
// scanner can't tell it from a call; its text also shows the blank put back before `key`.
TEST(Scan, LookUpsOfKeysFromElsewhereAreNamedByTheirArgument) {
    const auto result = scanner().scan(
        R"(Localize(key); t->Localize(texts[i]->name); Localize("yes"); Localize(a ? "x" : "y");
           std::string Localization::Localize(std::string key) const;)");
    EXPECT_EQ(texts(result.lookups), (std::vector<std::string>{"Localize(key)", "Localize(texts[i]->name)",
                                                               "Localize(std::string key)"}));
}

// "spaced", "line" and "mark" are followed by a literal that brings its own separator, and kBreak
// passes as a named constant. "inner" is followed by a comma, and the `+ y` belongs to f, which
// has no rule. The \n reaches the scanner as two characters because the source is raw, so this
// also relies on the decoding of escapes.
TEST(Scan, KeysJoinedStraightToTheNextTextAreNamed) {
    const auto result = scanner().scan(
        R"(Localize("you_get") + Amount(n); Localize("points") + std::to_string(n); Localize("a") + "b";
           Localize("spaced") + " " + x; Localize("line") + "\n"; Localize("mark") + "!"; Localize("alone");
           f(Localize("inner"), "x") + y; Localize("before_break") + kBreak;)");
    EXPECT_EQ(texts(result.joinedBeforeText), (std::vector<std::string>{"you_get", "points", "a"}));
}

TEST(Scan, NamesKeepTheirLineNumbers) {
    const auto result = scanner().scan("a();\n/* two\nlines */\nplay(\"s\"\n\"x.mp3\");\nLocalize(\"k\");");
    // ASSERT, not EXPECT, because the next line reads element 0.
    ASSERT_EQ(result.names.size(), 1u);
    EXPECT_EQ(result.names[0].line, 4);
    ASSERT_EQ(result.keys.size(), 1u);
    EXPECT_EQ(result.keys[0].line, 6);
}

} // namespace
