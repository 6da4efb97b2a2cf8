/*
 * Edits one player's name and photo and commits both when play is pressed. The constructor takes
 * the given profile or makes a fresh record, and init builds the screen around it. Until then the
 * name lives in the text field and the photo's file name in a member; a new photo arrives by
 * notification, not as a return value. save tries the name as a hidden code first, and otherwise
 * stores the record, unlocks the default stories, signs the player in and opens the story home.
 */
#include "players/Menu_CreateNewProfile.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StoryDataProvider.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/TextFieldTTF.h"
#include "menus/MenuFlowSupport.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "menus/frame/SoundItemSupport.h"
#include "players/HiddenProfileCodes.h"
#include "players/ProfileWorldImages.h"
#include "players/photos/PhotoPicker.h"
#include "players/profiles/PlayerProfileData.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The play caption under the triangle, which sits in the upper part of the round button.
constexpr float kPlayCaptionY = -50.0f;
const engine::Size kPlayCaptionRoom(60.0f, 120.0f);
constexpr float kNameBoxGap = 40.0f;
constexpr float kSignMargin = 8.0f;

} // namespace

Menu_CreateNewProfile* Menu_CreateNewProfile::create(PlayerProfileData* profile) {
    return engine::createAutoreleased<Menu_CreateNewProfile>(profile);
}

engine::Scene* Menu_CreateNewProfile::createScene(PlayerProfileData* profile) {
    return createSceneWithLayer(create(profile));
}

// m_profile points at the record being edited in both cases, and a filled m_newProfile is what
// marks it as new. An existing profile is held by plain pointer only, so it must outlive the
// editor.
Menu_CreateNewProfile::Menu_CreateNewProfile(PlayerProfileData* profile) : m_profile(profile) {
    if (m_profile == nullptr) {
        m_newProfile = std::make_unique<PlayerProfileData>();
        m_profile = m_newProfile.get();
    }
    m_imageName = m_profile->imageName;
}

Menu_CreateNewProfile::~Menu_CreateNewProfile() {
    // The observers capture this, so a photo that arrives after the editor is gone would otherwise
    // call into a destroyed object.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

bool Menu_CreateNewProfile::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    SetBackgroundImage(ProfileWorldImages::Background());
    CreateNavigationButtons(PlayerProfileDataProvider::GetInstance()->GetLastSignedInPlayer() != nullptr,
                            false, false, false, false, false);
    // Observed for the editor's whole life: the picker covers it while the answer is on its way.
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, PhotoPicker::kPickedNotification,
                       [this](engine::Ref* path) { ImagePicked(path); });
    // Cancelling needs no action: the photo shown and m_imageName stay as they were.
    centre.addObserver(this, PhotoPicker::kCancelledNotification, [](engine::Ref*) {});

    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::string box = ProfileWorldImages::ProfileBox();
    m_photoButton = MenuItemImageInImageFontSound::create(
        "", 20.0f, box, box, m_imageName.empty() ? kNoPhoto : m_profile->GetImageFilePath(),
        [this](engine::Ref* sender) { PhotoButtonPressed(sender); }, 25.0f);
    m_photoButton->setName("photo");
    MenuItemImageFontSound* play = MenuItemImageFontSound::create(
        Localization::Instance()->Localize("play"), 35.0f, "btn_play_normal.png", "btn_play_selected.png",
        [this](engine::Ref* sender) { save(sender); }, kPlayCaptionRoom, kPlayCaptionY);
    play->setName("play");
    play->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    engine::Menu* menu = engine::Menu::create(m_photoButton, play);
    menu->alignItemsHorizontallyWithPadding(80.0f);
    m_nameBox = SoundItemSupport::CreateSpriteOrEmpty(ProfileWorldImages::NameBox());
    m_nameBox->setName("name_box");
    const engine::Size boxSize = m_nameBox->getContentSize();
    // The photo and the name box above it stand lower when the box would cover the world's name sign.
    const float photoHalf = m_photoButton->getContentSize().height * m_photoButton->getScaleY() / 2.0f;
    // Works down from the sign to the highest centre the row may have. With the sign's bottom at
    // 700, a box 150 high and half a photo of 120, that is 700 - 8 - 150 - 40 - 120 = 382. On a
    // screen 1200 high the usual 35 % would be 420, so the row goes to 382.
    const float highest = MenuFlowSupport::NameSignBottom(GetBackground()) - kSignMargin - boxSize.height -
                          kNameBoxGap - photoHalf;
    menu->setPosition(origin.x + visible.width * 0.5f, std::min(origin.y + visible.height * 0.35f, highest));
    addChild(menu, 1);

    // The photo's position is relative to the menu, while the name box is a child of the scene, so
    // the two are added. This needs the menu aligned and placed first.
    const engine::Vec2 photo = menu->getPosition() + m_photoButton->getPosition();
    const float photoTop =
        photo.y + m_photoButton->getContentSize().height * m_photoButton->getScaleY() / 2.0f;
    m_nameBox->setPosition(photo.x, photoTop + kNameBoxGap + boxSize.height / 2.0f);
    addChild(m_nameBox, 1);

    const engine::Size fieldSize(boxSize.width - 60.0f, boxSize.height - 100.0f);
    m_textField = engine::TextFieldTTF::textFieldWithPlaceHolder(
        Localization::Instance()->Localize("player1"), fieldSize, engine::TextHAlignment::CENTER, kFont,
        kNameFontSize);
    m_textField->setName("name");
    m_textField->setTextColor(engine::Color4B::BLACK);
    m_textField->setPosition(m_nameBox->getPosition() + engine::Vec2(-10.0f, -20.0f));
    // A new profile leaves the field empty, so the placeholder shows.
    if (!m_newProfile) {
        m_textField->setString(m_profile->name);
    }
    m_textField->setOnInsertText([this](engine::TextFieldTTF*, const std::string&) { RefitName(); });
    m_textField->setOnDeleteBackward([this](engine::TextFieldTTF*, const std::string&) { RefitName(); });
    addChild(m_textField, 2);
    // The two handlers cover typing and deleting; this call fits the name the field starts with.
    RefitName();
    return true;
}

// Measures on a separate label that is never added to the scene, so the text field itself is not
// touched while sizes are tried.
float Menu_CreateNewProfile::FitFontSize(const std::string& text, const engine::Size& field) {
    engine::Label* probe = engine::Label::createWithTTF(text, kFont, kNameFontSize);
    return SoundItemSupport::FitLabel(probe, kNameFontSize, field);
}

void Menu_CreateNewProfile::RefitName() {
    // The search starts from 35 each time and not from the present size, so a name that was shrunk
    // grows again when letters are deleted.
    m_textField->setFontSize(FitFontSize(m_textField->getString(), m_textField->getDimensions()));
}

void Menu_CreateNewProfile::PhotoButtonPressed(engine::Ref* sender) {
    const std::string fileName = "QTX_" + std::to_string(lrand48()) + ".jpg";
    // Gives no result here: the chosen file's path comes later through the notification to
    // ImagePicked.
    PhotoPicker::pickFromCamera(fileName, engine::FileUtils::getInstance().getWritablePath());
}

void Menu_CreateNewProfile::ImagePicked(engine::Ref* path) {
    // The cast gives nullptr for a null object as well as for one of another type; in both cases,
    // and for an empty path, the present photo stays.
    auto* value = dynamic_cast<engine::StringValue*>(path);
    if (value == nullptr || value->get().empty()) {
        return;
    }
    const std::string& full = value->get();
    m_photoButton->setImage(full, false);
    // The button needs the full path, the profile keeps the file name only: "/photos/QTX_5.jpg"
    // becomes "QTX_5.jpg". A path without a slash is kept whole.
    const std::size_t slash = full.find_last_of("/\\");
    m_imageName = slash == std::string::npos ? full : full.substr(slash + 1);
}

// Not a mere question: each call with a code in the field flips the setting, so a second call
// would undo the first.
bool Menu_CreateNewProfile::CheckIfCheat() {
    const std::optional<HiddenProfileCodes::Message> message =
        HiddenProfileCodes::Apply(m_textField->getString());
    if (!message) {
        return false;
    }
    engine::MessageBox::show(message->title, message->text);
    return true;
}

void Menu_CreateNewProfile::save(engine::Ref* sender) {
    // The fade to the story home takes a while; a second tap must not save a second profile.
    if (m_saved || CheckIfCheat()) {
        return;
    }
    // Set only once the name has proved to be no code, so after a code the play button still works
    // for a real name.
    m_saved = true;
    // An empty field does not erase the name; the profile keeps the one it had.
    if (!m_textField->getString().empty()) {
        m_profile->name = m_textField->getString();
    }
    m_profile->imageName = m_imageName;
    PlayerProfileDataProvider* provider = PlayerProfileDataProvider::GetInstance();
    if (m_newProfile) {
        // The provider takes over the record, which leaves m_newProfile empty. From here on the
        // pointer it returns is the one to use, and the sign-in below relies on it.
        m_profile = provider->saveNewPlayerProfile(std::move(m_newProfile));
    } else {
        provider->updatePlayerProfile(m_profile);
    }
    StoryDataProvider::Instance()->UnlockDefaultStoryDataForAllPlayers();
    GOD::Instance()->SignInPlayer(m_profile);
    m_profile->SetAsLastSignedInPlayer();
    // The story home becomes the bottom of the stack: the editor may sit above the profile choice.
    SceneRouter::Instance()->OpenAsRoot(SceneRouter::SceneKey::StoryHome);
}
