/*
 * Loads the story catalogue once per test and checks that the pictures, sounds and text keys its
 * lines name exist in the generated content. The fixture parses the files in SetUp and keeps what
 * the parsers print; namesOf then flattens a loaded line into tagged names, each with the place it
 * came from. The first test judges the parsing itself and that enough names were gathered. The
 * other three each take one kind of name through named(), look it up with PackagedContent and
 * report the gaps in a single failure.
 */
#include "content/StoryDataProvider.h"
#include "tests/contentcheck/ContentCheckTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Kind { Picture, Sound, Key };

// One name a loaded record holds, with where it came from.
struct Named {
    Kind kind;
    std::string name;
    std::string where;
};

// Empty names are dropped here, so callers can hand over optional fields without testing them
// first.
void addNamed(std::vector<Named>& out, Kind kind, const std::string& name, const std::string& where) {
    // An empty field is a thing the line does without (a world with no ambience sound).
    if (!name.empty())
        out.push_back({kind, name, where});
}

void collectAnimation(const AnimationData* animation, const std::string& where, std::vector<Named>& out) {
    if (animation == nullptr)
        return;
    const std::string place = where + " animation " + animation->id;
    for (const auto& action : animation->actions) {
        const std::string at = place + " " + action->elementName + " " + std::to_string(action->id);
        // Compares against the kind the loader itself gives "sound", so this split follows the
        // parser's numbering instead of repeating a number.
        if (action->kind == AnimationActionData::KindForElementName("sound")) {
            addNamed(out, Kind::Sound, action->path, at);
        } else {
            // Everything that is not a sound is taken as having pictures; an action without them
            // has empty paths, which addNamed drops.
            addNamed(out, Kind::Picture, action->path, at);
            addNamed(out, Kind::Picture, action->selectedPath, at);
        }
        addNamed(out, Kind::Key, action->locaText, at);
    }
}

// Every picture, sound and text key a loaded line names, its built-in world values included.
std::vector<Named> namesOf(const StoryData& line) {
    std::vector<Named> out;
    const std::string& file = line.fileName;
    for (const std::string* picture :
         {&line.storyButtonNormal, &line.storyButtonSelected, &line.storyBackground, &line.secondBackground,
          &line.resultBackground, &line.buttonActive, &line.buttonInactive, &line.drivingBackground,
          &line.railMainPart, &line.railTrackBackground, &line.railTrackOverlay, &line.nameBox,
          &line.profileBox})
        addNamed(out, Kind::Picture, *picture, file);
    // These two names come from getters, not from plain fields, so they get their own " layout"
    // mark in a failure.
    addNamed(out, Kind::Picture, line.GetStoryRailroadLayoutImageName(), file + " layout");
    addNamed(out, Kind::Picture, line.GetStoryRailroadLayoutImageName_Black(), file + " layout");
    addNamed(out, Kind::Sound, line.drivingAmbienceSound, file);
    addNamed(out, Kind::Key, line.storyButtonNameLoca, file);
    // The number in the label is the position in the list, counted from 0, so "loco 0" is the
    // first one.
    for (size_t i = 0; i < line.locos.size(); ++i) {
        const auto& loco = line.locos[i];
        const std::string where = file + " loco " + std::to_string(i);
        for (const std::string* picture : {&loco.button, &loco.buttonInactive, &loco.driverCabin})
            addNamed(out, Kind::Picture, *picture, where);
        addNamed(out, Kind::Sound, loco.slowSound, where);
        addNamed(out, Kind::Sound, loco.fastSound, where);
    }
    for (const auto& prop : line.props)
        addNamed(out, Kind::Picture, prop->image, file + " prop");
    for (const auto& point : line.actionPoints) {
        const std::string where = file + " station " + std::to_string(static_cast<int>(point->position));
        for (const std::string* picture :
             {&point->buttonImage, &point->selectedButtonImage, &point->locationIcon,
              &point->locationIconBlackWhite, &point->triggerIcon})
            addNamed(out, Kind::Picture, *picture, where);
        addNamed(out, Kind::Key, point->locaName, where);
    }
    for (const auto& level : line.levels) {
        const std::string where = file + " level " + std::to_string(level->id);
        collectAnimation(level->startAnimation.get(), where, out);
        collectAnimation(level->endAnimation.get(), where, out);
        if (level->state)
            addNamed(out, Kind::Sound, level->state->backgroundMusic, where + " state");
    }
    return out;
}

class LineFilesCheck : public ContentCheckTest {
protected:
    void SetUp() override {
        ContentCheckTest::SetUp();
        // A skip or a failed assertion in the base SetUp only leaves that function, so it has to
        // be asked for here before the content is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The parsers report every file they cannot read, and every record they drop, on stderr.
        testing::internal::CaptureStderr();
        // Must run between the two capture calls, and after the base SetUp has pointed the file
        // look-up at the content tree.
        m_catalogue = std::make_unique<StoryDataProvider>(StoryDataProvider::DefaultFileLists());
        m_parserMessages = testing::internal::GetCapturedStderr();
    }

    // The pointers are borrowed from m_catalogue and hold as long as the fixture does.
    std::vector<const StoryData*> lines() const {
        std::vector<const StoryData*> all;
        for (const auto* list : {&m_catalogue->storyLines, &m_catalogue->moreInfoLines,
                                 &m_catalogue->freeDrivingLines, &m_catalogue->gameLines})
            for (const auto& line : *list)
                all.push_back(line.get());
        return all;
    }

    // Names are not made unique: a picture named by two records gives two entries, so a missing
    // one is reported once for each place that names it.
    std::vector<NamedAt> named(Kind kind) const {
        std::vector<NamedAt> all;
        for (const StoryData* line : lines())
            for (const Named& entry : namesOf(*line))
                if (entry.kind == kind)
                    all.push_back({entry.name, entry.where});
        return all;
    }

    std::unique_ptr<StoryDataProvider> m_catalogue;
    std::string m_parserMessages;
};

TEST_F(LineFilesCheck, EveryLineFileParsesWithoutAParserMessage) {
    EXPECT_EQ(m_parserMessages, "");
    const auto files = StoryDataProvider::DefaultFileLists();
    // A file that yields no line makes the left side smaller than the sum of the four lists, even
    // if the parser printed nothing.
    EXPECT_EQ(lines().size(), files.storyLines.size() + files.moreInfoLines.size() +
                                  files.freeDrivingLines.size() + files.gameLines.size());
    // Names gathered from nothing would let the checks below pass on nothing.
    std::map<Kind, size_t> counts;
    // Counts namings, not distinct files. A kind that was never met reads as 0 from the map and
    // fails its limit below.
    for (const StoryData* line : lines())
        for (const Named& named : namesOf(*line))
            ++counts[named.kind];
    EXPECT_GT(counts[Kind::Picture], 200u);
    EXPECT_GT(counts[Kind::Sound], 60u);
    EXPECT_GT(counts[Kind::Key], 60u);
    for (const StoryData* line : lines()) {
        SCOPED_TRACE(line->fileName);
        EXPECT_FALSE(line->levels.empty());
        EXPECT_FALSE(line->storyname.empty());
        for (const auto& level : line->levels)
            for (const AnimationData* animation : {level->startAnimation.get(), level->endAnimation.get()}) {
                // Either animation may be absent from a level; that is allowed and has no actions
                // to check.
                if (animation == nullptr)
                    continue;
                for (const auto& action : animation->actions) {
                    // A kind of -1 marks an element name the loader did not recognise.
                    EXPECT_NE(action->kind, -1) << "level " << level->id << ": <" << action->elementName
                                                << "> is no action the animation scene plays";
                }
            }
    }
}

TEST_F(LineFilesCheck, EveryPictureALineNamesIsInEveryResourceSet) {
    // One problem line is made per naming, with the resource sets that lack the picture joined by
    // spaces.
    const auto problems = missing(
        named(Kind::Picture), [this](const std::string& name) { return content().setsWithoutPicture(name); });
    EXPECT_TRUE(problems.empty()) << problems.size() << " pictures not generated:" << listed(problems);
}

TEST_F(LineFilesCheck, EverySoundALineNamesIsInEveryLanguage) {
    const auto problems = missing(named(Kind::Sound), [this](const std::string& name) {
        return content().languagesWithoutSound(name);
    });
    EXPECT_TRUE(problems.empty()) << problems.size() << " sounds not generated:" << listed(problems);
}

TEST_F(LineFilesCheck, EveryKeyALineNamesHasATextInEveryLanguage) {
    const auto problems = missing(
        named(Kind::Key), [this](const std::string& key) { return content().languagesWithoutText(key); });
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts missing:" << listed(problems);
}

} // namespace
