/*
 * Drives the profile editor the way a player does, by typing a name, picking a photo and tapping
 * buttons, then checks the stored profiles, the settings and what is on screen. Opening the editor
 * with no profile creates one, opening it with a profile edits that one. Taps take effect over the
 * following frames, so most checks come after a call to frames(). The later tests cover how the
 * name's font size follows its length and where the editor's pictures may lie.
 */
#include "players/Menu_CreateNewProfile.h"

#include "PlayerSceneTest.h"

#include "app/AppDelegate.h"
#include "engine/base/Value.h"
#include "engine/render/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/TextFieldTTF.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "players/HiddenProfileCodes.h"

#include "menus/frame/Menu_BaseScene.h"
#include "players/photos/PhotoPicker.h"

#include <filesystem>

namespace {

class Menu_CreateNewProfileTest : public PlayerSceneTest {
protected:
    // The pictures folder is set through a static call and would otherwise carry over into the
    // next test.
    void TearDown() override {
        PhotoPicker::SetPicturesFolder("");
        PlayerSceneTest::TearDown();
    }

    Menu_CreateNewProfile* openEditor(PlayerProfileData* profile) {
        return run<Menu_CreateNewProfile>(Menu_CreateNewProfile::createScene(profile));
    }

    // Adds to the text already in the field and does not replace it.
    static void type(Menu_CreateNewProfile* editor, const std::string& text) {
        editor->GetTextField()->attachWithIME();
        editor->GetTextField()->insertText(text);
    }

    // Sends the notification the photo picker would send, so a test can choose a photo without
    // opening the picker.
    static void postPicked(const std::string& path) {
        engine::NotificationCenter::getInstance().postNotification(PhotoPicker::kPickedNotification,
                                                                   engine::StringValue::create(path));
    }

    // Returns an empty text when no box is open or the node is of another type, so a missing
    // message fails the comparison instead of crashing.
    static std::string messageShown() {
        auto* box = dynamic_cast<engine::MessageBox*>(find("MessageBox"));
        return box != nullptr ? box->getMessage() : std::string();
    }
};

TEST_F(Menu_CreateNewProfileTest, FirstProfileWithPickedPhotoIsSavedAndSignedInAcrossARestart) {
    const std::string pictures = folder().path() + "pictures/";
    std::filesystem::create_directories(pictures);
    // The relative path leads out of the folder writeImage normally uses and into the pictures
    // folder made above.
    writeImage("../pictures/beach.png", 800, 600);
    PhotoPicker::SetPicturesFolder(pictures);

    Menu_CreateNewProfile* editor = openEditor(nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(find("back"), nullptr) << "the very first start has no way back";
    type(editor, "Mia");
    ASSERT_TRUE(tap("photo"));
    frames(60);
    ASSERT_TRUE(tap("beach.png"));
    frames(60);
    ASSERT_FALSE(editor->GetImageName().empty());
    // rfind with position 0 can match only at the start, so this tests the prefix. The picked
    // beach.png has been given a new name.
    EXPECT_EQ(editor->GetImageName().rfind("QTX_", 0), 0u) << editor->GetImageName();
    // The image name is a bare file name, to be looked up in the data folder.
    EXPECT_TRUE(std::filesystem::exists(folder().path() + editor->GetImageName()));
    ASSERT_NE(editor->GetPhotoButton()->GetFrontImage(), nullptr);
    // The 800 by 600 picture is scaled by 0.64 on both sides, which keeps its proportions: 800
    // becomes 512 and 600 becomes 384.
    EXPECT_EQ(editor->GetPhotoButton()->GetFrontImage()->getContentSize(), engine::Size(512, 384));

    ASSERT_TRUE(tap("play"));
    frames(60);
    EXPECT_NE(find("story_home"), nullptr);
    ASSERT_EQ(profileIds(), std::vector<std::string>{"player0"});
    PlayerProfileData* mia = PlayerProfileDataProvider::GetInstance()->profiles[0].get();
    EXPECT_EQ(mia->name, "Mia");
    EXPECT_EQ(GOD::Instance()->GetSignedInPlayer(), mia);

    // Copied before Reload, which reads the profiles afresh; the pointer mia is not used after
    // that.
    const std::string photo = mia->imageName;
    PlayerProfileDataProvider::GetInstance()->Reload();
    // Dropping the signed-in player as well makes the login below find the player from what was
    // saved, as after a real start.
    GOD::Instance()->Reset();
    AppDelegate().LoginLastLoggedInPlayer();
    ASSERT_NE(GOD::Instance()->GetSignedInPlayer(), nullptr);
    EXPECT_EQ(GOD::Instance()->GetSignedInPlayer()->name, "Mia");
    EXPECT_EQ(GOD::Instance()->GetSignedInPlayer()->imageName, photo);
}

TEST_F(Menu_CreateNewProfileTest, EditedProfileMovesFirstAndBackingOutKeepsItAsItWas) {
    // Ada becomes player0 and Bo player1. Ada is the last signed-in player, so saving Bo later has
    // to change that setting.
    SignInNewPlayer("Ada")->SetAsLastSignedInPlayer();
    PlayerProfileData* bo = SignInNewPlayer("Bo");

    Menu_CreateNewProfile* editor = openEditor(bo);
    EXPECT_NE(find("back"), nullptr);
    EXPECT_EQ(editor->GetTextField()->getString(), "Bo");
    postPicked(folder().path() + "QTX_1.jpg");
    EXPECT_EQ(editor->GetImageName(), "QTX_1.jpg");
    ASSERT_TRUE(tap("back"));
    frames(2);
    // The picked photo lived only in the editor; the profile itself is not touched until play is
    // tapped.
    EXPECT_EQ(bo->imageName, "");

    editor = openEditor(bo);
    // Removes the last letter of "Bo", so typing "ob" gives "Bob".
    editor->GetTextField()->deleteBackward();
    type(editor, "ob");
    // A path with backslashes must be cut down to its file name too, even where the system does
    // not use them as separators.
    postPicked("C:\\photos\\QTX_2.jpg");
    ASSERT_TRUE(tap("play"));
    frames(2);
    // Saving moved Bo in front of Ada, while both kept their ids.
    EXPECT_EQ(profileIds(), (std::vector<std::string>{"player1", "player0"}));
    EXPECT_EQ(bo->name, "Bob");
    EXPECT_EQ(bo->imageName, "QTX_2.jpg");
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("LastSignedInPlayer"), "player1");
}

TEST_F(Menu_CreateNewProfileTest, EmptyNameKeepsTheDefaultAndASecondTapSavesNothingMore) {
    openEditor(nullptr);
    ASSERT_TRUE(tap("play"));
    // No frame runs between the two taps, so the second one reaches the editor before it is
    // replaced. It must not create a player1.
    ASSERT_TRUE(tap("play"));
    frames(2);
    ASSERT_EQ(profileIds(), std::vector<std::string>{"player0"});
    EXPECT_EQ(PlayerProfileDataProvider::GetInstance()->profiles[0]->name, "Player");
}

TEST_F(Menu_CreateNewProfileTest, CodeTogglesItsSettingAndSavesNoProfile) {
    Menu_CreateNewProfile* editor = openEditor(nullptr);
    type(editor, "kolibrix");
    ASSERT_TRUE(tap("play"));
    frames(1);
    EXPECT_EQ(messageShown(), "Debug Buttons aktiviert");
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(Menu_BaseScene::kDebugButtonsSetting));
    ASSERT_TRUE(tap("MessageBoxOK"));
    frames(1);

    // The code is still in the name field after the message closes, so a second tap applies it
    // again and switches the setting off.
    ASSERT_TRUE(tap("play"));
    frames(1);
    EXPECT_EQ(messageShown(), "Debug Buttons deaktiviert");
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey(Menu_BaseScene::kDebugButtonsSetting));
    EXPECT_TRUE(profileIds().empty());
    // Looks in the file as well as in memory. The text matches the closing tag of a single profile
    // but not that of the root, PlayerProfiles, where an s comes before the bracket.
    EXPECT_EQ(TemporaryFolder::read(PlayerProfileDataProvider::GetInstance()->GetFilePath()).find("Profile>"),
              std::string::npos);
    EXPECT_EQ(find("story_home"), nullptr);
}

struct FitCase {
    const char* label;
    std::string text;
    // Says whether the name keeps the full size of 35. When this and smallest are both false, the
    // size must lie between the two ends.
    bool fullSize;
    bool smallest;
};

void PrintTo(const FitCase& value, std::ostream* out) {
    *out << value.label;
}

class Menu_CreateNewProfileFitTest : public Menu_CreateNewProfileTest,
                                     public testing::WithParamInterface<FitCase> {};

TEST_P(Menu_CreateNewProfileFitTest, TypingRefitsTheNameToTheField) {
    Menu_CreateNewProfile* editor = openEditor(nullptr);
    type(editor, GetParam().text);
    const float size = editor->GetTextField()->getFontSize();
    // Comparing floats exactly works here because small whole numbers are held without rounding.
    EXPECT_EQ(size == 35.0f, GetParam().fullSize) << size;
    EXPECT_EQ(size == 1.0f, GetParam().smallest) << size;
    EXPECT_EQ(static_cast<int>(size) % 2, 1) << "35, 33, ... 1";
    // The size reached by typing must equal the one computed directly from the text and the
    // field's dimensions.
    EXPECT_EQ(size,
              Menu_CreateNewProfile::FitFontSize(GetParam().text, editor->GetTextField()->getDimensions()));
    // At size 1 the text cannot shrink further and may still be wider than the field, so the width
    // is checked only above that.
    if (!GetParam().smallest) {
        engine::Label* probe = engine::Label::createWithTTF(GetParam().text, "Roboto-Black.ttf", size);
        EXPECT_LT(probe->getContentSize().width, editor->GetTextField()->getDimensions().width);
    }
}

// The 3000 letters force the smallest size, and the 20-letter name lands between the limits.
INSTANTIATE_TEST_SUITE_P(Names, Menu_CreateNewProfileFitTest,
                         testing::Values(FitCase{"short", "Mia", true, false},
                                         FitCase{"long", "Maximiliane Theodora", false, false},
                                         FitCase{"endless", std::string(3000, 'W'), false, true}));

TEST_F(Menu_CreateNewProfileTest, NameBoxAndPhotoStayBelowTheWorldsNameSignAndOnScreen) {
    // The editor's pictures at the sizes the game's content has.
    writeImage("box_profil_orange.png", 300, 300);
    writeImage("box_name_orange.png", 500, 160);
    // Opened only after the pictures are written, so that it is laid out with their sizes.
    Menu_CreateNewProfile* editor = openEditor(nullptr);
    ASSERT_NE(editor, nullptr);
    // Heights count from the bottom of the screen, so 232 below the top of 768 gives 536. The sign
    // reaches from there up to 608.
    const engine::Rect sign(372.0f, 768.0f - 232.0f, 280.0f, 72.0f);
    for (const char* name : {"name_box", "photo"}) {
        engine::Node* node = find(name);
        ASSERT_NE(node, nullptr) << name;
        // World coordinates are needed because the nodes may sit inside parents with their own
        // position.
        const engine::Rect box = node->getWorldBoundingBox();
        EXPECT_FALSE(box.intersectsRect(sign)) << name << " covers the world's name sign";
        EXPECT_GE(box.getMinY(), 0.0f) << name << " leaves the screen";
    }
}

// Uses the fixture of the parameterised test but runs once, so GetParam must not be called here.
TEST_F(Menu_CreateNewProfileFitTest, DeletingGrowsTheNameAgain) {
    Menu_CreateNewProfile* editor = openEditor(nullptr);
    type(editor, "Maximiliane Theodora");
    const float shrunk = editor->GetTextField()->getFontSize();
    // The name has 20 characters including the space; taking away 17 leaves "Max".
    for (int i = 0; i < 17; ++i) {
        editor->GetTextField()->deleteBackward();
    }
    EXPECT_EQ(editor->GetTextField()->getString(), "Max");
    EXPECT_GT(editor->GetTextField()->getFontSize(), shrunk);
    // Growing a little is not enough: the short name must be back at the full size it would have
    // had if typed directly.
    EXPECT_EQ(editor->GetTextField()->getFontSize(), 35.0f);
}

} // namespace
