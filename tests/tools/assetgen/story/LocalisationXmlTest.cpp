/*
 * Checks the generated localization.xml as a whole. Each test reads it afresh into a map from key
 * to language to text, then holds that map against the table's language list, the printf scanner,
 * a list of required keys or the keys named in the line files. A file that can't be loaded gives
 * an empty map, so tests that only loop over the texts rely on the size check in the first test to
 * notice it.
 */
#include "tests/tools/assetgen/story/GeneratedContent.h"
#include "tools/assetgen/text/LocalisationTable.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <tinyxml2.h>

namespace {

using Texts = std::map<std::string, std::map<std::string, std::string>>;

// Reads localization.xml the way the game does: "node" children, "key" as the first attribute.
Texts readLocalisation() {
    Texts texts;
    tinyxml2::XMLDocument document;
    // The empty root is tested first because joining it with the file name would give a relative
    // path, looked up in the working directory.
    if (GeneratedContent::root().empty() ||
        !GeneratedContent::load(GeneratedContent::root() / "localization.xml", document))
        return texts;
    for (auto* node = document.RootElement()->FirstChildElement("node"); node;
         node = node->NextSiblingElement("node")) {
        const auto* first = node->FirstAttribute();
        // A node whose first attribute is absent or has another name is filed under the empty key,
        // where the first test looks for it. Nodes that share a key merge into one entry, and the
        // later text wins for each language.
        const std::string key = first && std::string(first->Name()) == "key" ? first->Value() : "";
        for (auto* child = node->FirstChildElement(); child; child = child->NextSiblingElement())
            texts[key][child->Name()] = child->GetText() ? child->GetText() : "";
    }
    return texts;
}

// Every text key a line file names: button captions, animation captions and buttons, station names.
std::set<std::string> keysUsedByLines() {
    std::set<std::string> keys;
    GeneratedContent::forEachLineElement([&](const tinyxml2::XMLElement& element) {
        // Both attributes are looked up on every element, whatever its name. An absent or empty
        // value names no key and is skipped.
        for (const char* attribute : {"locaText", "locaName"})
            if (const char* value = element.Attribute(attribute); value && *value)
                keys.insert(value);
        if (std::string(element.Name()) == "storyButtonNameLoca" && element.GetText())
            keys.insert(element.GetText());
    });
    return keys;
}

} // namespace

TEST(LocalisationXml, EveryNodeHasAKeyAndTheFiveLanguages) {
    const Texts texts = readLocalisation();
    // Keeps the loop below from passing without a single check when the file was not read.
    ASSERT_GT(texts.size(), 285u);
    EXPECT_EQ(texts.count(""), 0u) << "a node without \"key\" as its first attribute";
    const auto& languages = assetgen::LocalisationTable::languages();
    for (const auto& [key, values] : texts) {
        // The equal count together with the lookup of each language proves that a node has exactly
        // the listed languages and no extra one.
        EXPECT_EQ(values.size(), languages.size()) << key;
        for (const auto& language : languages) {
            const auto found = values.find(language);
            ASSERT_NE(found, values.end()) << key << " lacks " << language;
            EXPECT_FALSE(found->second.empty()) << key << " is empty in " << language;
        }
    }
}

TEST(LocalisationXml, PrintfConversionsAgreeInEveryLanguage) {
    for (const auto& [key, values] : readLocalisation()) {
        // The whole list is compared, so order matters as well as number: "%s %d" and "%d %s"
        // differ, since arguments are handed over in one order for all languages. A key without
        // English makes at() throw, which fails the test.
        const auto reference = assetgen::printfConversions(values.at("en"));
        for (const auto& [language, text] : values)
            EXPECT_EQ(assetgen::printfConversions(text), reference)
                << key << " in " << language << ": " << text;
    }
}

TEST(LocalisationXml, PatternsTheGameFillsKeepTheirConversions) {
    // Number of %s each pattern must hold: 4 expects a list of four "%s", 0 an empty list. Only
    // English is compared here; the test before this one ties the other languages to it.
    const std::map<std::string, size_t> patterns{{"exp_text_shell_rules", 1},
                                                 {"memory_explanation", 1},
                                                 {"memory_valuation_found_pair", 4},
                                                 {"win_passenger_mp", 4},
                                                 {"bag_solve_more_codes", 1},
                                                 {"it_is", 1},
                                                 {"win_cluedo_mp", 3},
                                                 {"shell_game_syndikat_interaction3", 2},
                                                 {"shell_game_syndikat_interaction4", 2},
                                                 {"win_get_new_hearts", 0},
                                                 {"connect_port_taken", 2}};
    const Texts texts = readLocalisation();
    for (const auto& [key, count] : patterns) {
        ASSERT_EQ(texts.count(key), 1u) << key;
        EXPECT_EQ(assetgen::printfConversions(texts.at(key).at("en")), std::vector<std::string>(count, "%s"))
            << key;
    }
}

TEST(LocalisationXml, HasEveryKeyTheGameNames) {
    const Texts texts = readLocalisation();
    std::ifstream list(std::string(RAILPLAY_TEST_DATA) + "/required_keys.txt");
    ASSERT_TRUE(list);
    size_t count = 0;
    for (std::string key; std::getline(list, key);) {
        // Blank lines and lines starting with # are not keys and don't count towards the total.
        if (key.empty() || key[0] == '#')
            continue;
        ++count;
        EXPECT_EQ(texts.count(key), 1u) << key;
    }
    // Pins the length of the list, so a shortened file can't pass unnoticed. It counts lines, not
    // distinct keys, and has to change whenever required_keys.txt gains or loses one.
    EXPECT_EQ(count, 293u);
}

TEST(LocalisationXml, HasEveryKeyTheLineFilesName) {
    const Texts texts = readLocalisation();
    const auto used = keysUsedByLines();
    // A lower bound only, so that an empty set, from line files that were not found, doesn't pass.
    EXPECT_GT(used.size(), 60u);
    for (const auto& key : used)
        EXPECT_EQ(texts.count(key), 1u) << key;
}

TEST(LocalisationXml, FragmentsJoinedToNamesKeepTheirBlanks) {
    const Texts texts = readLocalisation();
    // Chinese is left out, so its fragments may do without blanks. For the others, "not" joined to
    // a name would run together if the final blank were lost; the second labyrinth_show part
    // carries its blank in front as well.
    for (const auto& language : {"de", "en", "es", "nl"}) {
        EXPECT_EQ(texts.at("cluedo_not_prefix_in_games").at(language).back(), ' ') << language;
        EXPECT_EQ(texts.at("labyrinth_escaped_part_1").at(language).back(), ' ') << language;
        EXPECT_EQ(texts.at("labyrinth_show_part_1").at(language).back(), ' ') << language;
        EXPECT_EQ(texts.at("labyrinth_show_part_2").at(language).front(), ' ') << language;
    }
}
