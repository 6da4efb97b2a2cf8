/*
 * Lets the user pick a picture from a folder in place of a camera and reports the outcome by
 * notification. A request is checked, then the picker scene is pushed; init lists the pictures and
 * ShowPage builds one page of thumbnails at a time. A tap runs Choose, which converts the picture
 * into the target file and leaves, while the back button leaves without a path. Refusals and both
 * ways out go through PostOutcome, so whoever asked listens for the two notifications rather than
 * a return value.
 */
#include "players/photos/PhotoPicker.h"

#include "content/Localization.h"

#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageSound.h"
#include "players/CentredRows.h"
#include "players/PageArrows.h"
#include "players/ProfileWorldImages.h"
#include "players/photos/PictureConverter.h"
#include "players/photos/PicturesFolder.h"
#include "players/profiles/PlayerProfileData.h"

#include <iostream>
#include <optional>
#include <utility>

namespace {

constexpr float kGap = 30.0f;
constexpr float kNameSize = 16.0f;
constexpr const char* kPlaceholder = PlayerProfileData::kNoPhotoImage;

// Accepts a bare file name only, so the target cannot end up outside the asked folder: "me.png"
// passes, ".me.png" and "a/me.png" do not. The test for empty must come first because front()
// needs a character.
bool IsPlainPictureName(const std::string& fileName) {
    return !fileName.empty() && fileName.front() != '.' && fileName.find('/') == std::string::npos &&
           fileName.find('\\') == std::string::npos && PicturesFolder::HasPictureEnding(fileName);
}

// Cuts at the last slash or backslash, so paths in either style work; a path without one is
// returned whole.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Posted on the next frame, as the platform's camera would answer, once the picker has left.
void PostOutcome(std::optional<std::string> savedPath) {
    // The lambda takes the path over by value, because the picker and its strings may be gone when
    // it runs.
    engine::MainThreadQueue::getInstance().post([savedPath = std::move(savedPath)] {
        engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
        if (savedPath) {
            centre.postNotification(PhotoPicker::kPickedNotification,
                                    engine::StringValue::create(*savedPath));
        } else {
            centre.postNotification(PhotoPicker::kCancelledNotification);
        }
    });
}

// A sprite of the picture scaled down to a thumbnail, or the grey placeholder when it is none.
engine::Sprite* ThumbnailSprite(const std::string& picturePath) {
    std::string error;
    PictureConverter::Surface small =
        PictureConverter::LoadScaled(picturePath, PhotoPicker::kThumbnailSide, error);
    engine::Sprite* sprite = nullptr;
    // The surface is released to the texture made from it. A picture that could not be loaded gets
    // the placeholder and still takes its place on the page; the error text is not shown here, as
    // Choose reports a failure when such a picture is tapped.
    if (small) {
        sprite = engine::Sprite::createWithTexture(engine::Texture::createWithSurface(small.release()));
    } else {
        sprite = engine::Sprite::create(kPlaceholder);
    }
    // An empty sprite is the last resort, since CreateThumbnail uses the result straight away.
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

} // namespace

void PhotoPicker::SetPicturesFolder(const std::string& folder) {
    PicturesFolder::SetOverride(folder);
}

void PhotoPicker::pickFromCamera(const std::string& fileName, const std::string& folder) {
    if (!IsPlainPictureName(fileName)) {
        std::cerr << "PhotoPicker: \"" << fileName
                  << "\" is not a plain .png or .jpg file name; nothing picked" << std::endl;
        // A refusal is reported as a cancellation too, so the caller is not left waiting for an
        // answer.
        PostOutcome(std::nullopt);
        return;
    }
    engine::Scene* scene = createScene(fileName, folder);
    if (scene == nullptr) {
        PostOutcome(std::nullopt);
        return;
    }
    engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.5f, scene));
}

PhotoPicker* PhotoPicker::create(const std::string& fileName, const std::string& folder) {
    return engine::createAutoreleased<PhotoPicker>(fileName, folder);
}

engine::Scene* PhotoPicker::createScene(const std::string& fileName, const std::string& folder) {
    return createSceneWithLayer(create(fileName, folder));
}

PhotoPicker::PhotoPicker(std::string fileName, std::string folder)
    : m_fileName(std::move(fileName)), m_folder(std::move(folder)) {}

// Builds the parts that stay for the life of the scene and then the first page. The message label
// has to exist before ShowMessage is called, and the picture list before ShowPage.
bool PhotoPicker::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    CreateNavigationButtons(true, false, false, false, false, false);
    SetBackgroundImage(ProfileWorldImages::Background());
    const std::string pictures = PicturesFolder::Resolve();
    m_pictures = PicturesFolder::List(pictures);
    CreateSceneCaption(Localization::Instance()->Localize("photo_picker_caption"));
    GetCaption()->enableOutline(engine::Color4B::BLACK, 2.0f);

    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Starts empty and is reused for every message, both the missing pictures and a failed choice.
    m_message = engine::Label::createWithTTF("", kFont, 22.0f);
    m_message->setName("PhotoPickerMessage");
    m_message->setTextColor(engine::Color4B(200, 0, 0, 255));
    m_message->enableOutline(engine::Color4B::WHITE, 2.0f);
    m_message->setPosition(origin.x + visible.width / 2.0f, origin.y + 40.0f);
    addChild(m_message, 2);
    if (m_pictures.empty()) {
        // The message names the folder that was searched, so the user can see where pictures are
        // expected.
        ShowMessage(Localization::Instance()->LocalizeFormat("photo_picker_no_pictures", {pictures}));
    }
    ShowPage(0);
    return true;
}

const std::string& PhotoPicker::GetMessage() const {
    return m_message->getString();
}

void PhotoPicker::ShowMessage(const std::string& text) {
    m_message->setString(text);
}

engine::MenuItem* PhotoPicker::CreateThumbnail(const std::string& picturePath) {
    engine::Sprite* normal = ThumbnailSprite(picturePath);
    // The pressed look shares the normal sprite's texture and only darkens it, so the picture is
    // not loaded twice.
    engine::Sprite* selected = engine::Sprite::createWithTexture(normal->getTexture());
    selected->setColor(engine::Color3B(180, 180, 180));
    // The path is captured by value, so the item does not depend on the string passed in.
    auto* item = engine::createAutoreleased<MenuItemImageSound>(
        normal, selected, [this, picturePath](engine::Ref*) { Choose(picturePath); });
    const std::string name = BaseName(picturePath);
    item->setName(name);
    engine::Label* caption = engine::Label::createWithTTF(name, kFont, kNameSize);
    // White with a dark edge stays readable on either world's background.
    caption->setTextColor(engine::Color4B::WHITE);
    caption->enableOutline(engine::Color4B::BLACK, 2.0f);
    // Centred below the thumbnail: the negative height puts the caption under the item's lower
    // edge, in the room ShowPage leaves between rows.
    caption->setPosition(item->getContentSize().width / 2.0f, -kNameSize);
    item->addChild(caption, 1);
    return item;
}

// Replaces the whole page. The first index counts pictures, not pages: with 19 pictures the pages
// start at 0, 8 and 16, and the last one shows 3.
void PhotoPicker::ShowPage(int first) {
    if (m_page != nullptr) {
        m_page->removeFromParent();
        m_page = nullptr;
    }
    const int count = static_cast<int>(m_pictures.size());
    // An index outside the list goes back to the start. For an empty list this gives 0 as well,
    // and then no thumbnails are made.
    m_first = first < 0 || first >= count ? 0 : first;
    const int shown = std::min(kPageSize, count - m_first);

    std::vector<engine::MenuItem*> items;
    items.reserve(shown);
    for (int i = 0; i < shown; ++i) {
        items.push_back(CreateThumbnail(m_pictures[static_cast<std::size_t>(m_first + i)]));
    }
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(origin.x + visible.width / 2.0f, origin.y + visible.height * 0.45f);
    const engine::Size cell(kThumbnailSide, kThumbnailSide);
    const std::vector<engine::Vec2> positions =
        CentredRows::Positions(CentredRows::Split(shown, kPerRow), cell, kGap + kNameSize, centre);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setPosition(positions[i]);
    }
    // The arrows join the items only after the positions are set, since there are positions for
    // the thumbnails alone. Each arrow is asked for only if there are pictures on its side; going
    // back stops at 0.
    PageArrows::Append(
        items, m_first > 0, m_first + shown < count, centre.y,
        [this] { ShowPage(std::max(0, m_first - kPageSize)); }, [this] { ShowPage(m_first + kPageSize); });
    m_page = engine::Menu::createWithArray(items);
    m_page->setPosition(engine::Vec2::ZERO);
    addChild(m_page, 1);
}

// Once the picker is leaving, further taps are refused, so one request cannot save or report
// twice. A failed conversion leaves the picker open for another choice.
bool PhotoPicker::Choose(const std::string& picturePath) {
    if (m_done) {
        return false;
    }
    engine::FileUtils::getInstance().createDirectory(m_folder);
    // Adds a slash only where one is needed: "photos" and "photos/" both lead to "photos/me.png",
    // and an empty folder leaves the bare file name.
    const std::string target =
        m_folder.empty() || m_folder.back() == '/' ? m_folder + m_fileName : m_folder + "/" + m_fileName;
    const std::string error = PictureConverter::Convert(picturePath, target);
    if (!error.empty()) {
        std::cerr << "PhotoPicker: " << error << std::endl;
        ShowMessage(
            Localization::Instance()->LocalizeFormat("photo_picker_not_a_picture", {BaseName(picturePath)}));
        return false;
    }
    Leave(target);
    return true;
}

// Does nothing once a picture has been chosen, so a late press cannot pop a second scene or post a
// cancellation after the success.
void PhotoPicker::BackButtonPressed(engine::Ref* sender) {
    if (!m_done) {
        Leave(std::string());
    }
}

// The one way out for both outcomes; an empty path stands for a cancellation. The flag is set
// first to shut out further input, and the scene is popped before the outcome is queued.
void PhotoPicker::Leave(const std::string& savedPath) {
    m_done = true;
    engine::Director::getInstance()->popScene();
    PostOutcome(savedPath.empty() ? std::nullopt : std::optional<std::string>(savedPath));
}
