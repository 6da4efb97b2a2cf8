/*
 * Puts damaged contents in place of four data files and checks that reading them keeps the damaged
 * file under another name, prints one message and leaves the game able to save again. Two tables
 * drive the test: one gives a file's name with callbacks that read and save it, the other gives
 * the damaged bytes. The suite at the end combines them, so each file meets each kind of damage.
 * Within a run the order matters: write the damage, read, check the kept copy, save afresh, then
 * damage the file a second time.
 */
#include "engine/services/DamagedFileKeeper.h"
#include "engine/services/DictionaryFile.h"
#include "engine/services/XmlDataFile.h"

#include "tests/support/GameStateTest.h"

#include <tinyxml2.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One file the game writes in the data folder, read and saved the way the game does it.
struct DataFile {
    const char* what;
    const char* fileName;
    // Compared word for word with the end of the reader's message, so a changed wording there must
    // be changed here too.
    const char* fallback;
    // Some callbacks ignore the path because they work through a singleton that holds its own
    // location. That location has to be the same file the test damages.
    std::function<void(const std::string& path)> read;
    std::function<bool(const std::string& path)> save;
};

struct Damage {
    const char* what;
    // A std::string with its own length, because the binary sample contains zero bytes.
    std::string bytes;
};

const std::vector<DataFile>& dataFiles() {
    // Built once on the first call, so the references handed out stay valid for the whole run.
    static const std::vector<DataFile> files = {
        {"settings", "UserDefault.xml", "using default settings",
         [](const std::string& path) { engine::UserDefault::getInstance().setFilePath(path); },
         [](const std::string&) {
             engine::UserDefault::getInstance().setIntegerForKey("LastSelectedStoryPackage", 1);
             return engine::UserDefault::getInstance().flush();
         }},
        {"profiles", "PlayerProfiles.xml", "starting without profiles",
         [](const std::string&) { PlayerProfileDataProvider::GetInstance()->Reload(); },
         [](const std::string&) {
             auto profile = std::make_unique<PlayerProfileData>();
             profile->name = "Ada";
             return PlayerProfileDataProvider::GetInstance()->saveNewPlayerProfile(std::move(profile)) !=
                    nullptr;
         }},
        {"balancing_tasks", "UserDefault.xmlBalancingPathsplayer0.xml", "using an empty list",
         [](const std::string& path) { engine::DictionaryFile::read(path); },
         [](const std::string& path) {
             engine::DictionaryFile tasks;
             tasks.setValue("/photos/QTX_1.jpg", "/photos/QTX_1.jpg");
             return tasks.write(path);
         }},
        // The reader the ranking tables use.
        {"ranking", "highscore_park_0.xml", "starting an empty table",
         [](const std::string& path) {
             tinyxml2::XMLDocument document;
             // The second text is the root element the file must have, the third is what the
             // message says the game does instead.
             engine::XmlDataFile::read(path, document, {"rankings", "highscores", "starting an empty table"});
         },
         [](const std::string& path) {
             tinyxml2::XMLDocument document;
             document.InsertEndChild(document.NewElement("highscores"));
             return engine::XmlDataFile::write(document, path);
         }},
    };
    return files;
}

const std::vector<Damage>& damages() {
    // The binary entry passes its length of 16, since the literal would otherwise end at its first
    // zero byte. The last two entries are well-formed XML: one is refused for its root element,
    // the other, for the ranking file, only for its size of over 9 MiB.
    static const std::vector<Damage> list = {
        {"truncated", "<?xml version=\"1.0\"?>\n<userDefault><entry key=\"si player0 Park"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"wrong_root", "<plist><dict/></plist>"},
        {"too_large", "<highscores>" + std::string(9u * 1024u * 1024u, ' ') + "</highscores>"},
    };
    return list;
}

// The parameter is a pair of indexes, file first and damage second: (0, 2) is the settings file
// with the wrong root.
class DamagedDataFileTest : public GameStateTest,
                            public testing::WithParamInterface<std::tuple<size_t, size_t>> {
protected:
    const DataFile& file() const { return dataFiles()[std::get<0>(GetParam())]; }
    const Damage& damage() const { return damages()[std::get<1>(GetParam())]; }
};

TEST_P(DamagedDataFileTest, IsKeptAsideWithOneMessageAndTheGameGoesOn) {
    const std::string path = folder().path() + file().fileName;
    const std::string keptAs = path + engine::DamagedFileKeeper::kSuffix;
    folder().write(file().fileName, damage().bytes);

    testing::internal::CaptureStderr();
    file().read(path);
    const std::string messages = testing::internal::GetCapturedStderr();
    // Counting line ends proves there was exactly one message, as long as a message ends with one
    // line break.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE(messages.find(path + ": not readable ("), std::string::npos) << messages;
    EXPECT_NE(messages.find("; kept as " + keptAs + "; " + file().fallback), std::string::npos) << messages;
    ASSERT_TRUE(std::filesystem::exists(keptAs));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of contents, as
    // EXPECT_EQ would.
    EXPECT_TRUE(TemporaryFolder::read(keptAs) == damage().bytes);

    // A fresh file takes its place; a second damage is kept beside the first, which stays as it was.
    EXPECT_TRUE(file().save(path));
    // The added word makes the second damage differ from the first, so the checks below can tell
    // which copy holds which bytes.
    folder().write(file().fileName, damage().bytes + "again");
    testing::internal::CaptureStderr();
    file().read(path);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("kept as " + keptAs + "-2;"), std::string::npos);
    EXPECT_TRUE(TemporaryFolder::read(keptAs) == damage().bytes);
    EXPECT_TRUE(TemporaryFolder::read(keptAs + "-2") == damage().bytes + "again");
    EXPECT_TRUE(file().save(path));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDataFileTest,
                         testing::Combine(testing::Range<size_t>(0, dataFiles().size()),
                                          testing::Range<size_t>(0, damages().size())),
                         [](const testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, such as balancing_tasks_too_large.
                             return std::string(dataFiles()[std::get<0>(info.param)].what) + "_" +
                                    damages()[std::get<1>(info.param)].what;
                         });

} // namespace
