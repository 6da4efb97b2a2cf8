/*
 * Checks that the sounds exist for each language, that they decode, and that audiotimestamps.xml
 * gives their true lengths. Names come from three sources: fixed lists of effects and loops,
 * reaction prompts built from prefixes, and the sound elements of the line files.
 * GeneratedContent::findSound turns a name and a language into a path, and decodedSeconds measures
 * the file behind it. Spoken sounds must also lie in the folder of their own language, which is
 * not asked of effects.
 */
#include "tests/tools/assetgen/story/DecodedSound.h"
#include "tests/tools/assetgen/story/GeneratedContent.h"
#include "tools/assetgen/text/LocalisationTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <tinyxml2.h>

namespace {

const std::vector<std::string>& languages() {
    return assetgen::LocalisationTable::languages();
}

std::vector<std::string> reactionPrompts() {
    const std::vector<std::pair<std::string, int>> sets{
        {"p_eingang1", 2},  {"p_raketenk1", 2},  {"p_riesenr1", 2}, {"p_stop1", 4},
        {"p_hoechstg1", 3}, {"p_sschalter1", 4}, {"p_weiter1", 3},  {"m_stop1", 3},
        {"m_hoechstg1", 3}, {"m_sschalter1", 4}, {"m_weiter1", 3}};
    std::vector<std::string> names;
    // Numbers start at 0, so "p_stop1" with 4 gives p_stop1.0.mp3 to p_stop1.3.mp3.
    for (const auto& [prefix, count] : sets)
        for (int k = 0; k < count; ++k)
            names.push_back(prefix + "." + std::to_string(k) + ".mp3");
    return names;
}

// Being a set, it holds a sound once however many levels play it.
std::set<std::string> soundsOfLineFiles() {
    std::set<std::string> sounds;
    GeneratedContent::forEachLineElement([&](const tinyxml2::XMLElement& element) {
        if (std::string(element.Name()) == "sound" && element.Attribute("path"))
            sounds.insert(element.Attribute("path"));
    });
    return sounds;
}

// Maps sound name to language to length. Lengths stay text here, so that the test which parses
// them can show the written value when it is not a number. A file that can't be loaded gives an
// empty map.
std::map<std::string, std::map<std::string, std::string>> readTimestamps() {
    std::map<std::string, std::map<std::string, std::string>> entries;
    tinyxml2::XMLDocument document;
    if (!GeneratedContent::load(GeneratedContent::root() / "audiotimestamps.xml", document))
        return entries;
    for (auto* node = document.RootElement()->FirstChildElement("node"); node;
         node = node->NextSiblingElement("node"))
        for (auto* child = node->FirstChildElement(); child; child = child->NextSiblingElement())
            entries[node->Attribute("key")][child->Name()] = child->GetText() ? child->GetText() : "";
    return entries;
}

} // namespace

class NamedSound : public testing::TestWithParam<std::string> {};

// The folder is not checked, so one shared file may serve all languages.
TEST_P(NamedSound, IsFoundInEveryLanguage) {
    ASSERT_FALSE(GeneratedContent::root().empty());
    for (const auto& language : languages()) {
        const auto found = GeneratedContent::findSound(GetParam(), language);
        ASSERT_FALSE(found.empty()) << GetParam() << " for " << language;
        EXPECT_GT(decodedSeconds(found), 0) << found << " does not decode";
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, NamedSound,
                         testing::Values("btn_click.mp3", "count_down.mp3", "detector_enter.mp3",
                                         "detector_negativ.mp3", "ding.mp3", "applaus_ok.mp3",
                                         "Zug Sound_ohne.mp3", "Zug Sound_ohne_schneller.mp3",
                                         "ice_sound_slow.mp3", "ice_sound.mp3", "taurus_slow.mp3",
                                         "taurus.mp3", "Parksound_mit.mp3", "background_music.mp3"));

TEST(Sounds, ClickIsInTheFolderThatIsAlwaysPackaged) {
    ASSERT_FALSE(GeneratedContent::root().empty());
    // The path is spelled out instead of looked up with findSound, because the folder itself is
    // what matters here.
    EXPECT_TRUE(std::filesystem::is_regular_file(GeneratedContent::root() / "AUDIO/Common/btn_click.mp3"));
}

TEST(Sounds, DingIsShortEnoughForStarsRungInQuickSuccession) {
    const auto ding = GeneratedContent::findSound("ding.mp3", "en");
    ASSERT_FALSE(ding.empty());
    EXPECT_LT(decodedSeconds(ding), 0.3);
}

class LoopSound : public testing::TestWithParam<std::string> {};

// The loops repeat without a gap only when the decoder hands back exactly the synthesised length,
// without the encoder's padding.
TEST_P(LoopSound, PlaysExactlyItsWholePeriods) {
    const auto loop = GeneratedContent::findSound(GetParam(), "en");
    ASSERT_FALSE(loop.empty());
    const double seconds = decodedSeconds(loop);
    // The length must be a whole number of seconds to within a millisecond. An MP3 frame of 1152
    // samples lasts about 26 ms at 44.1 kHz, so a single frame of padding left over, 4.026 instead
    // of 4, already fails.
    EXPECT_NEAR(seconds, std::round(seconds), 0.001) << loop;
    // A length of 0 would also count as whole above; this rules it out.
    EXPECT_GE(seconds, 1.0) << loop;
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopSound,
                         testing::Values("Zug Sound_ohne.mp3", "Zug Sound_ohne_schneller.mp3",
                                         "ice_sound_slow.mp3", "ice_sound.mp3", "taurus_slow.mp3",
                                         "taurus.mp3", "Parksound_mit.mp3"));

TEST(Sounds, ReactionPromptsAreSpokenInEveryLanguageFolder) {
    ASSERT_FALSE(GeneratedContent::root().empty());
    const auto prompts = reactionPrompts();
    // The sum of the counts in reactionPrompts(); both have to change together.
    ASSERT_EQ(prompts.size(), 33u);
    for (const auto& language : languages())
        for (const auto& prompt : prompts) {
            const auto found = GeneratedContent::findSound(prompt, language);
            ASSERT_FALSE(found.empty()) << prompt << " for " << language;
            // Finding a file is not enough: one from a shared folder or from another language has
            // a different parent folder and fails here.
            EXPECT_EQ(found.parent_path().filename(), language) << found;
        }
}

TEST(Sounds, EverySoundOfTheLineFilesIsSpokenInEveryLanguage) {
    const auto sounds = soundsOfLineFiles();
    // Without a lower bound the loops would pass when no line file was read.
    EXPECT_GE(sounds.size(), 66u);
    for (const auto& sound : sounds)
        for (const auto& language : languages()) {
            const auto found = GeneratedContent::findSound(sound, language);
            ASSERT_FALSE(found.empty()) << sound << " for " << language;
            EXPECT_EQ(found.parent_path().filename(), language) << found;
        }
}

TEST(Timestamps, EverySoundOfTheLineFilesHasItsLengthInEveryLanguage) {
    const auto entries = readTimestamps();
    for (const auto& sound : soundsOfLineFiles()) {
        ASSERT_EQ(entries.count(sound), 1u) << sound;
        // Compares only the number of lengths; the next test looks up each language by name.
        EXPECT_EQ(entries.at(sound).size(), languages().size()) << sound;
    }
}

TEST(Timestamps, EveryEntryIsTheMeasuredLengthOfItsFile) {
    const auto entries = readTimestamps();
    ASSERT_FALSE(entries.empty());
    for (const auto& [name, lengths] : entries)
        for (const auto& language : languages()) {
            ASSERT_EQ(lengths.count(language), 1u) << name << " " << language;
            std::istringstream in(lengths.at(language));
            // The lengths are written with a decimal point, which a global locale with a decimal
            // comma would misread.
            in.imbue(std::locale::classic());
            double seconds = 0;
            ASSERT_TRUE(in >> seconds) << name << " " << language << ": " << lengths.at(language);
            const auto file = GeneratedContent::findSound(name, language);
            ASSERT_FALSE(file.empty()) << name << " " << language;
            // Leaves room for rounding in the written value: 2.35 for a sound of 2.347 s passes,
            // 2.34 is 0.007 off and fails.
            EXPECT_NEAR(seconds, decodedSeconds(file), 0.005) << file;
            // Catches a nearly empty sound, whose entry and measured length would agree with each
            // other.
            EXPECT_GT(seconds, 0.3) << file;
        }
}
