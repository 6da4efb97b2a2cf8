/*
 * Checks how player profiles are created, saved to an XML file and read back by the shared
 * PlayerProfileDataProvider. Tests change profiles through the provider or write its file
 * directly, then call Reload() to stand in for a restart of the app. The last signed-in player is
 * kept apart from that file, as an id in UserDefault.
 */
#include "players/profiles/PlayerProfileDataProvider.h"

#include "tests/support/GameStateTest.h"

#include <fstream>

namespace {

class PlayerProfileTest : public GameStateTest {
protected:
    // Reads the file from disk rather than the provider's memory. A file that cannot be read gives
    // an empty text, so the searches fail without a crash.
    static std::string SavedFile() {
        return engine::FileUtils::getInstance()
            .getStringFromFile(PlayerProfileDataProvider::GetInstance()->GetFilePath())
            .value_or("");
    }
};

TEST_F(PlayerProfileTest, FirstStartCreatesAnEmptyFile) {
    EXPECT_TRUE(PlayerProfileDataProvider::GetInstance()->profiles.empty());
    EXPECT_NE(SavedFile().find("<PlayerProfiles/>"), std::string::npos) << SavedFile();
}

// Ids count up from player0, but the newest profile comes first in the list: Bo is player1 at
// index 0, Ada player0 at index 1.
TEST_F(PlayerProfileTest, NewProfilesAreNumberedAndSurviveARestart) {
    PlayerProfileDataProvider* provider = PlayerProfileDataProvider::GetInstance();
    SignInNewPlayer("Ada");
    PlayerProfileData* second = SignInNewPlayer("Bo");
    second->imageName = "QTX_1.jpg";
    // The changed image name has to be saved before Reload(), which takes the profiles from the
    // file.
    provider->updatePlayerProfile(second);

    provider->Reload();
    ASSERT_EQ(provider->profiles.size(), 2u);
    EXPECT_EQ(provider->profiles[0]->playerId, "player1");
    EXPECT_EQ(provider->profiles[0]->imageName, "QTX_1.jpg");
    EXPECT_EQ(provider->profiles[1]->name, "Ada");
    // A profile without an image of its own gets the grey default icon; a named image is looked up
    // in the test's folder.
    EXPECT_EQ(provider->profiles[1]->GetImageFilePath(), "icon_profil_lightGray.png");
    EXPECT_EQ(provider->profiles[0]->GetImageFilePath(), folder().path() + "QTX_1.jpg");
    EXPECT_EQ(provider->GetPlayerNameFromID("player0"), "Ada");
    EXPECT_EQ(provider->GetPlayerNameFromID("player7"), "");
}

TEST_F(PlayerProfileTest, LastSignedInPlayerNeedsAMatchingProfile) {
    PlayerProfileDataProvider* provider = PlayerProfileDataProvider::GetInstance();
    EXPECT_EQ(provider->GetLastSignedInPlayer(), nullptr);
    PlayerProfileData* player = SignInNewPlayer("Ada");
    player->SetAsLastSignedInPlayer();
    EXPECT_EQ(provider->GetLastSignedInPlayer(), player);
    // The stored id names a player that does not exist. The result must then be nullptr, even
    // though Ada has a profile.
    engine::UserDefault::getInstance().setStringForKey("LastSignedInPlayer", "player9");
    EXPECT_EQ(provider->GetLastSignedInPlayer(), nullptr);
}

TEST_F(PlayerProfileTest, AnyChildNameIsAProfileAndABrokenFileIsReported) {
    const std::string path = PlayerProfileDataProvider::GetInstance()->GetFilePath();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Reload() reads it.
    std::ofstream(path)
        << "<PlayerProfiles><Kid><name>Cy</name><player_id>player0</player_id></Kid></PlayerProfiles>";
    PlayerProfileDataProvider::GetInstance()->Reload();
    ASSERT_EQ(PlayerProfileDataProvider::GetInstance()->profiles.size(), 1u);
    EXPECT_EQ(PlayerProfileDataProvider::GetInstance()->profiles[0]->name, "Cy");

    std::ofstream(path) << "<PlayerProfiles><Kid>";
    testing::internal::CaptureStderr();
    PlayerProfileDataProvider::GetInstance()->Reload();
    const std::string messages = testing::internal::GetCapturedStderr();
    // Cy from the first half must be gone: a file that cannot be read leaves an empty list, not
    // the previous one.
    EXPECT_TRUE(PlayerProfileDataProvider::GetInstance()->profiles.empty());
    EXPECT_NE(messages.find(path + ": not readable"), std::string::npos) << messages;
}

} // namespace
