/*
 * Tests how player profiles are written to and read from their XML file, including crashes during
 * a save and damaged files. Tests change the file through the provider or overwrite it by hand,
 * call Reload to make the provider read it again, and compare the profiles in memory, the text on
 * disk and the messages on stderr. The file also defines its own rename(), through which two
 * global flags can kill the process or refuse to keep a damaged file aside. The last test runs the
 * settings file through the same refusal.
 */
#include "players/profiles/PlayerProfileDataProvider.h"

#include "engine/services/DamagedFileKeeper.h"

#include "tests/support/GameStateTest.h"

#include <tinyxml2.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Exit status by which the death tests recognise that the process ended inside rename() and not
// somewhere else.
constexpr int kCrashedBeforeRename = 42;
// Set only inside the death tests' statements, which run in a child process, so the parent's copy
// stays false.
std::atomic<bool> g_crashBeforeRename{false};
// Stays on until it is cleared, so the test that sets it must also reset it before later tests
// run.
std::atomic<bool> g_refuseKeepingAside{false};

} // namespace

// Every atomic save ends in rename(); armed, the process dies just before it, as in a power cut.
// Keeping a damaged file aside is a rename too, which a file system may refuse.
extern "C" int rename(const char* from, const char* to) {
    if (g_crashBeforeRename) {
        // _exit ends the process without destructors, exit handlers or flushing of streams, so
        // nothing can tidy up or finish the save as it would after a normal exit.
        _exit(kCrashedBeforeRename);
    }
    // Only targets with the damaged-file suffix are refused; the rename that ends an ordinary save
    // still goes through. The -1 together with errno is how the real function reports failure.
    if (g_refuseKeepingAside && std::strstr(to, engine::DamagedFileKeeper::kSuffix) != nullptr) {
        errno = EACCES;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT finds the next definition after this one, the C library's; a plain call to rename
    // here would call this function again. The static keeps the address after the first lookup.
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

class PlayerProfileFileTest : public GameStateTest {
protected:
    static PlayerProfileDataProvider* provider() { return PlayerProfileDataProvider::GetInstance(); }
    static std::string path() { return provider()->GetFilePath(); }
    static std::string fileText() { return TemporaryFolder::read(path()); }

    // The provider takes ownership of the profile, and the pointer returned is for use by the
    // test, not for deleting.
    static PlayerProfileData* save(const std::string& name, const std::string& image = "") {
        auto profile = std::make_unique<PlayerProfileData>();
        profile->name = name;
        profile->imageName = image;
        return provider()->saveNewPlayerProfile(std::move(profile));
    }

    // Each profile of the file as its child element names and texts, in file order.
    static std::vector<std::vector<std::string>> profilesInFile() {
        tinyxml2::XMLDocument document;
        const std::string text = fileText();
        std::vector<std::vector<std::string>> result;
        // A file that does not parse fails the test and gives an empty list. The helper returns a
        // value, so it cannot use the ASSERT macros, which need a void function.
        if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
            ADD_FAILURE() << "not well-formed: " << text;
            return result;
        }
        EXPECT_STREQ(document.RootElement()->Name(), "PlayerProfiles");
        for (auto* profile = document.RootElement()->FirstChildElement(); profile != nullptr;
             profile = profile->NextSiblingElement()) {
            EXPECT_STREQ(profile->Name(), "Profile");
            std::vector<std::string> fields;
            for (auto* field = profile->FirstChildElement(); field != nullptr;
                 field = field->NextSiblingElement()) {
                // GetText gives null for an element without text, which is written here as an
                // empty value, such as "player_id=".
                fields.push_back(std::string(field->Name()) + "=" +
                                 (field->GetText() ? field->GetText() : ""));
            }
            result.push_back(fields);
        }
        return result;
    }

    static std::vector<std::string> damagedCopies() {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(path()).parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(engine::DamagedFileKeeper::kSuffix) != std::string::npos) {
                names.push_back(name);
            }
        }
        // A directory is listed in no fixed order, so the names are sorted to make them
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PlayerProfileFileTest, IdsCountTheProfilesBeforeAndSkipIdsAlreadyTaken) {
    save("Ada");
    save("Bo");
    // Two profiles came before, so the count gives the number 2.
    EXPECT_EQ(save("Cy")->playerId, "player2");

    // A hand-edited file whose only profile is "player1": the next one may not share its progress.
    std::ofstream(path()) << "<PlayerProfiles><Profile><name>Di</name><player_id>player1</player_id>"
                             "</Profile></PlayerProfiles>";
    // The unnamed stream is closed at the end of its statement, so the whole text is on disk
    // before it is read here.
    provider()->Reload();
    // One profile in the list would give "player1", but that id is taken, so the number goes up to
    // 2.
    EXPECT_EQ(save("Ed")->playerId, "player2");
}

TEST_F(PlayerProfileFileTest, FileKeepsTheFieldOrderAndAnEditedProfileMovesFirst) {
    PlayerProfileData* first = save("Ada");
    save("Bo", "QTX_7.jpg");
    save("Cy");
    // A profile without a picture gets no imageName element at all, rather than an empty one.
    EXPECT_EQ(profilesInFile(),
              (std::vector<std::vector<std::string>>{{"name=Ada", "player_id=player0"},
                                                     {"name=Bo", "imageName=QTX_7.jpg", "player_id=player1"},
                                                     {"name=Cy", "player_id=player2"}}));

    first->name = "Ada Lovelace";
    first->imageName = "QTX_9.jpg";
    provider()->updatePlayerProfile(first);
    // The id stays the same through the edit, and the new imageName takes its place between name
    // and player_id.
    EXPECT_EQ(profilesInFile(), (std::vector<std::vector<std::string>>{
                                    {"name=Ada Lovelace", "imageName=QTX_9.jpg", "player_id=player0"},
                                    {"name=Bo", "imageName=QTX_7.jpg", "player_id=player1"},
                                    {"name=Cy", "player_id=player2"}}));
    provider()->Reload();
    ASSERT_EQ(provider()->profiles.size(), 3u);
    EXPECT_EQ(provider()->profiles[0]->name, "Ada Lovelace");
    EXPECT_EQ(provider()->profiles[2]->playerId, "player2");
}

TEST_F(PlayerProfileFileTest, EditingAProfileWithoutIdKeepsTheOthersWithoutId) {
    std::ofstream(path()) << "<PlayerProfiles><Profile><name>Di</name></Profile><Profile><name>Ed</name>"
                             "</Profile><Profile><name>Fe</name><player_id>player2</player_id></Profile>"
                             "<Profile><name>Fe copy</name><player_id>player2</player_id></Profile>"
                             "</PlayerProfiles>";
    provider()->Reload();
    ASSERT_EQ(provider()->profiles.size(), 4u);
    PlayerProfileData* ed = provider()->profiles[1].get();
    ed->name = "Eddie";
    provider()->updatePlayerProfile(ed);
    // An empty id does not identify a profile: Di, which has none either, survives and merely
    // moves behind Eddie. The two entries with "player2" are both left alone because neither was
    // edited.
    EXPECT_EQ(profilesInFile(),
              (std::vector<std::vector<std::string>>{{"name=Eddie", "player_id="},
                                                     {"name=Di", "player_id="},
                                                     {"name=Fe", "player_id=player2"},
                                                     {"name=Fe copy", "player_id=player2"}}));
    // A real id still stands for one profile: the edited one replaces its duplicates.
    provider()->updatePlayerProfile(provider()->profiles[2].get());
    EXPECT_EQ(profilesInFile(), (std::vector<std::vector<std::string>>{{"name=Fe", "player_id=player2"},
                                                                       {"name=Eddie", "player_id="},
                                                                       {"name=Di", "player_id="}}));
}

TEST_F(PlayerProfileFileTest, SaveInterruptedBeforeTheRenameLeavesTheOldFileIntact) {
    // In this style the child starts the test program anew and runs this test up to the death
    // statement, instead of going on from a fork of a process that may have threads.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    PlayerProfileData* ada = save("Ada");
    save("Bo");
    const std::string before = fileText();

    // Both ways of writing the file are interrupted: the edit of an existing profile here and the
    // adding of a new one below.
    EXPECT_EXIT(
        {
            g_crashBeforeRename = true;
            ada->name = "Changed";
            provider()->updatePlayerProfile(ada);
        },
        testing::ExitedWithCode(kCrashedBeforeRename), "");
    EXPECT_EXIT(
        {
            g_crashBeforeRename = true;
            save("Cy");
        },
        testing::ExitedWithCode(kCrashedBeforeRename), "");

    EXPECT_EQ(fileText(), before);
    // Reading the file again shows that it is still usable, with two profiles and the old name.
    provider()->Reload();
    ASSERT_EQ(provider()->profiles.size(), 2u);
    EXPECT_EQ(provider()->profiles[0]->name, "Ada");
}

TEST_F(PlayerProfileFileTest, DamagedFileIsKeptAsideAndSaidOnce) {
    const std::string damaged = "<PlayerProfiles><Profile><name>Ada";
    std::ofstream(path()) << damaged;
    testing::internal::CaptureStderr();
    provider()->Reload();
    const std::string messages = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(provider()->profiles.empty());
    EXPECT_EQ(damagedCopies(), std::vector<std::string>{"PlayerProfiles.xml.damaged"});
    EXPECT_EQ(TemporaryFolder::read(path() + ".damaged"), damaged);
    EXPECT_NE(messages.find(path() + ": not readable"), std::string::npos) << messages;
    EXPECT_NE(messages.find("kept as " + path() + ".damaged"), std::string::npos) << messages;
    // The reason and the place of the copy have to share one line, so a single line break is
    // expected.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;

    // The fresh file works, and a second damage does not replace the first copy.
    save("Bo");
    provider()->Reload();
    ASSERT_EQ(provider()->profiles.size(), 1u);
    std::ofstream(path()) << "<<<";
    testing::internal::CaptureStderr();
    provider()->Reload();
    // The text is not needed, but the capture must be ended before another can begin.
    testing::internal::GetCapturedStderr();
    // The second copy gets a number, so the first keeps both its name and its content.
    EXPECT_EQ(damagedCopies(),
              (std::vector<std::string>{"PlayerProfiles.xml.damaged", "PlayerProfiles.xml.damaged-2"}));
    EXPECT_EQ(TemporaryFolder::read(path() + ".damaged"), damaged);
}

TEST_F(PlayerProfileFileTest, EmptyFileStartsAFreshListWithoutComplaint) {
    std::ofstream(path()) << "\n";
    testing::internal::CaptureStderr();
    provider()->Reload();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(provider()->profiles.empty());
    EXPECT_TRUE(damagedCopies().empty());
    // The helper reports a failure for text that is not XML, so this also shows that Reload
    // replaced the lone line break with a proper empty list.
    EXPECT_EQ(profilesInFile().size(), 0u);
}

TEST_F(PlayerProfileFileTest, DamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    const std::string damagedProfiles = "<PlayerProfiles><Profile><name>Ada";
    const std::string damagedSettings = "<userDefault><entry key=\"LastSignedInPlayer\">player0";
    const std::string settingsPath = folder().path() + "UserDefault.xml";
    std::ofstream(path()) << damagedProfiles;
    std::ofstream(settingsPath) << damagedSettings;
    engine::UserDefault& settings = engine::UserDefault::getInstance();

    // The refusal must be on before either file is read, because reading is what tries to move a
    // damaged file aside.
    g_refuseKeepingAside = true;
    testing::internal::CaptureStderr();
    provider()->Reload();
    settings.setFilePath(settingsPath);
    const std::string messages = testing::internal::GetCapturedStderr();
    // One line for each of the two files.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2) << messages;
    EXPECT_NE(messages.find(path() + ": not readable ("), std::string::npos) << messages;
    EXPECT_NE(messages.find("it cannot be moved aside"), std::string::npos) << messages;
    EXPECT_NE(messages.find("left untouched; using default settings"), std::string::npos) << messages;

    // The game plays on, but no save replaces either file.
    testing::internal::CaptureStderr();
    // The profile is still handed back and usable in memory although its file may not be written.
    EXPECT_EQ(save("Bo")->name, "Bo");
    settings.setIntegerForKey("LastSelectedStoryPackage", 1);
    EXPECT_FALSE(settings.flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not written over"), std::string::npos);
    EXPECT_EQ(fileText(), damagedProfiles);
    EXPECT_EQ(TemporaryFolder::read(settingsPath), damagedSettings);
    EXPECT_TRUE(damagedCopies().empty());

    // Once the rename works, the next start keeps them aside and saves again.
    g_refuseKeepingAside = false;
    testing::internal::CaptureStderr();
    provider()->Reload();
    settings.setFilePath(settingsPath);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(TemporaryFolder::read(path() + ".damaged"), damagedProfiles);
    EXPECT_EQ(TemporaryFolder::read(settingsPath + ".damaged"), damagedSettings);
    // Reload dropped the "Bo" that existed only in memory, so the list is empty and the numbering
    // starts at 0 again.
    EXPECT_EQ(save("Bo")->playerId, "player0");
    EXPECT_TRUE(settings.flush());
}

} // namespace
