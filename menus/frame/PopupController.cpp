/*
 * Fills and lays out one reusable dialog box: a title with text, pictures, pages or a caller's own
 * node, answered by OK or by yes and no. The setters that take a callback store it, size the box,
 * rebuild the children they need and show the dialog. Order matters: the title must exist before
 * the box is fitted to a message, and box size, button room and sample picture must be settled
 * before the description, since each step reads the earlier results from members. PlaceContent
 * moves title, text and buttons after a size change. Paged content keeps a page index and a
 * pointer to the caller's data, from which ShowPage rebuilds the page.
 */
#include "menus/frame/PopupController.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "content/explanations/ExplanationData.h"
#include "content/explanations/TutorialData.h"
#include "content/explanations/TutorialDataSet.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "menus/frame/CustomCallback.h"
#include "menus/frame/MenuItemImageFontSound.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTitleFont = "Roboto-Black.ttf";
constexpr const char* kDescriptionFont = "Roboto-Light.ttf";
constexpr float kTitleFontSize = 35.0f;
constexpr float kDefaultDescriptionSize = 30.0f;
// Distance of title and text from the left edge, and the side margin in the width sums; a message
// without buttons also keeps it free at the bottom.
constexpr float kMargin = 55.0f;
constexpr float kOkScale = 0.6f;
// PlaceContent relies on this being one half: its quarter of the picture height is half of the
// scaled thumb. Change both together, and DecisionButtonsHeight with them.
constexpr float kDecisionScale = 0.5f;
// Room under the yes and no buttons for their captions, which stand below the thumbs, not over them.
constexpr float kDecisionCaptionRoom = 26.0f;
// The frame's rounded corners and its title band keep their shape in a box sized to a message.
constexpr engine::Sprite::SliceMargins kFrameSlices{40.0f, 80.0f, 40.0f, 40.0f};
const engine::Color3B kParkHighlight(229, 99, 21);
const engine::Color3B kDetectiveHighlight(46, 126, 161);

// Null both without a game setup and with a setup that has no story yet, so callers check the
// result.
const StoryData* CurrentStory() {
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    return setup != nullptr ? setup->story : nullptr;
}

StoryPackage CurrentPackage() {
    const StoryData* story = CurrentStory();
    return story != nullptr ? story->package : 0;
}

// Package 1 gets the detective colour; another package, or no story at all, falls back to the
// park's.
engine::Color3B HighlightColour() {
    const StoryData* story = CurrentStory();
    return story != nullptr && story->package == 1 ? kDetectiveHighlight : kParkHighlight;
}

// A menu of one item, placed at a point of the dialog.
engine::Menu* MenuAt(engine::MenuItem* item, const engine::Vec2& position) {
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(position);
    // With the item at the menu's origin, moving the menu alone moves the button.
    item->setPosition(engine::Vec2::ZERO);
    return menu;
}

} // namespace

PopupController* PopupController::create() {
    return engine::createAutoreleased<PopupController>();
}

bool PopupController::init() {
    if (!setTexture(kBackground)) {
        return false;
    }
    // Remembered before any message resizes the box: UseFullFrame goes back to this size, and
    // FitToMessage never grows beyond it.
    m_frameSize = getContentSize();
    setSliceMargins(kFrameSlices);
    return true;
}

PopupController::~PopupController() {
    // Only a dialog that is still up holds the block; a hidden one dying leaves another's alone.
    if (isVisible()) {
        GOD::Instance()->inputBlocked = false;
    }
}

// Takes the member by reference and nulls it, because the child may be destroyed once it leaves
// its parent. The null checks elsewhere, such as in PlaceContent, depend on this. Dropping an
// empty slot does nothing.
template <typename T> void PopupController::Drop(T*& child) {
    if (child != nullptr) {
        child->removeFromParent();
        child = nullptr;
    }
}

// The height as drawn, after PlaceContent has shrunk a title that is too wide; 0 without a title.
float PopupController::TitleHeight() const {
    return m_titleLabel != nullptr ? m_titleLabel->getContentSize().height * m_titleLabel->getScaleY() : 0.0f;
}

// Distance from the box's top edge to the first text line. The title's centre lies 25 plus half
// its unscaled height down; adding the drawn height leaves a gap below it. A title 40 high and not
// shrunk gives 20 + 25 + 40 = 85: it ends at 65 and the text starts at 85.
float PopupController::HeightAboveDescription() const {
    if (m_titleLabel == nullptr) {
        return kMargin;
    }
    return m_titleLabel->getContentSize().height * 0.5f + 25.0f + TitleHeight();
}

float PopupController::DescriptionTop() const {
    return getContentSize().height * getScale() - HeightAboveDescription();
}

// Replaces the title and places it for the current box size. Since the title's drawn height moves
// the text down, call this before measuring or creating a description.
void PopupController::CreateTitle(const std::string& title) {
    Drop(m_titleLabel);
    m_titleLabel = engine::Label::createWithTTF(title, kTitleFont, kTitleFontSize, engine::Size::ZERO,
                                                engine::TextHAlignment::LEFT);
    m_titleLabel->setTextColor(engine::Color4B(HighlightColour(), 255));
    m_titleLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    addChild(m_titleLabel);
    PlaceContent();
}

// Replaces the text, shrinking its font until it fits the room left. Reads the box size, m_fitted,
// m_buttonsHeight, the title and the sample picture, so all of these must be up to date before the
// call.
void PopupController::CreateDescription(const std::string& text, float fontSize) {
    Drop(m_descriptionLabel);
    const engine::Size size = getContentSize();
    const float s = getScale();
    const float boxWidth = size.width * s - 2.0f * kMargin;
    // A fitted box leaves exactly the room FitToMessage counted for the text. In the full frame a
    // sample picture takes 255 more: its bottom edge is at 55 and it is at most 200 high. A frame
    // 600 high at scale 1 thus leaves 600 - 110 - 255 = 235.
    const float boxHeight =
        m_fitted ? DescriptionTop() - m_buttonsHeight - RoomBelowTextHeight()
                 : size.height * s - 2.0f * kMargin - (m_sampleImage != nullptr ? 255.0f : 0.0f);
    engine::Label* label = engine::Label::createWithTTF(
        text, kDescriptionFont, fontSize, engine::Size(boxWidth, 0.0f), engine::TextHAlignment::LEFT);
    float fitted = fontSize;
    // Goes down in steps of 2, for instance 30, 28, 26, and stops at 1 at the latest, so the loop
    // also ends when the box has no room at all.
    while (fitted > 1.0f &&
           (label->getTextSize().width > boxWidth || label->getTextSize().height > boxHeight)) {
        fitted = std::max(1.0f, fitted - 2.0f);
        label->setFontSize(fitted);
    }
    // The height is fixed only now; during the loop it had to stay open so that the text's full
    // height could be measured.
    label->setDimensions(boxWidth, std::max(boxHeight, 0.0f));
    label->setTextColor(engine::Color4B::BLACK);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(kMargin, DescriptionTop());
    addChild(label);
    m_descriptionLabel = label;
}

// True when the box may shrink to its text. A picture, a custom view or page buttons still present
// from earlier content keep the full frame, because they are laid out for it.
bool PopupController::ShowsAsMessage(const std::string& sampleImage) const {
    return m_fitsMessages && sampleImage.empty() && m_fullFrameImage == nullptr && m_customView == nullptr &&
           m_leftPageMenu == nullptr && m_rightPageMenu == nullptr;
}

void PopupController::FitMessagesInto(const engine::Rect& area) {
    // Only the first call records the position. Later the box may already have been moved to the
    // centre of a message area, and saving that would lose the full frame's place.
    if (!m_fitsMessages) {
        m_framePosition = getPosition();
    }
    m_fitsMessages = true;
    m_messageArea = area;
}

// The gap is added only when room was asked for, so a message without it gets no empty strip above
// its buttons.
float PopupController::RoomBelowTextHeight() const {
    return m_roomBelowText.height > 0.0f ? m_roomBelowText.height + kMessageGap : 0.0f;
}

// Sizes the box to title, text, extra room and buttons and centres it in the message area. The
// text is measured first at the greatest width, then the width is fixed, then the height. The
// title must already be there, and the description is created afterwards against the values stored
// here.
void PopupController::FitToMessage(const std::string& text, float fontSize, float buttons) {
    const float gap = kMessageGap;
    const engine::Rect area(m_messageArea.getMinX() + gap, m_messageArea.getMinY() + gap,
                            std::max(0.0f, m_messageArea.size.width - 2.0f * gap),
                            std::max(0.0f, m_messageArea.size.height - 2.0f * gap));
    const float maxWidth = std::min(m_frameSize.width, area.size.width);
    const float maxHeight = std::min(m_frameSize.height, area.size.height);
    // Laid out at the widest box first: a narrower box that holds the widest line wraps the same.
    const engine::Label* probe = engine::Label::createWithTTF(
        text, kDescriptionFont, fontSize, engine::Size(std::max(0.0f, maxWidth - 2.0f * kMargin), 0.0f),
        engine::TextHAlignment::LEFT);
    const engine::Size textSize = probe->getTextSize();
    const float titleWidth = m_titleLabel != nullptr ? m_titleLabel->getContentSize().width : 0.0f;
    const float contentWidth = std::max({textSize.width, titleWidth, m_roomBelowText.width});
    // Text 301.4 wide gives 302 + 2 + 110 = 414 before the limits; rounding up and the 2 spare
    // points keep the widest line from wrapping. The lower limit is itself capped at maxWidth,
    // because std::clamp needs its lower bound not to exceed the upper one in a narrow area.
    const float width = std::clamp(std::ceil(contentWidth) + 2.0f + 2.0f * kMargin,
                                   std::min(kMinimumMessageWidth, maxWidth), maxWidth);
    m_fitted = true;
    m_buttonsHeight = buttons;
    // The title's height depends on the width only when it must shrink to fit it.
    setContentSize(engine::Size(width, maxHeight));
    PlaceContent();
    // With a title 40 high, text 120 high, no extra room and a bottom margin of 55 this is 85 +
    // 120 + 0 + 55 = 260. At scale 1 CreateDescription then finds 260 - 85 - 55 = 120, just enough
    // for the text. If maxHeight cuts the box, the font shrinks there instead.
    const float needed = HeightAboveDescription() + textSize.height + RoomBelowTextHeight() + buttons;
    const float height = std::clamp(std::ceil(needed), std::min(kMinimumMessageHeight, maxHeight), maxHeight);
    setContentSize(engine::Size(width, height));
    setPosition(area.getMidX(), area.getMidY());
    PlaceContent();
}

// Undoes FitToMessage. Clearing m_fitted also switches CreateDescription back to its full-frame
// sum.
void PopupController::UseFullFrame() {
    m_fitted = false;
    m_buttonsHeight = 0.0f;
    setContentSize(m_frameSize);
    // m_framePosition is recorded only by FitMessagesInto; without that call the box was never
    // moved and stays where its owner put it.
    if (m_fitsMessages) {
        setPosition(m_framePosition);
    }
    PlaceContent();
}

// Puts the title, text and menus that exist where the current box size wants them. Pictures and
// custom views are not moved here; they are placed once, when created, so the box must have its
// final size by then.
void PopupController::PlaceContent() {
    const engine::Size size = getContentSize();
    const float s = getScale();
    if (m_titleLabel != nullptr) {
        // A title wider than the box shrinks rather than leave it.
        const float room = size.width * s - 2.0f * kMargin;
        const float width = m_titleLabel->getContentSize().width;
        m_titleLabel->setScale(width > room && room > 0.0f ? room / width : 1.0f);
        m_titleLabel->setPosition(kMargin,
                                  size.height * s - m_titleLabel->getContentSize().height * 0.5f - 25.0f);
    }
    if (m_descriptionLabel != nullptr) {
        m_descriptionLabel->setPosition(kMargin, DescriptionTop());
    }
    if (m_okMenu != nullptr) {
        m_okMenu->setPosition(size.width * s - 50.0f, 50.0f);
    }
    if (m_decisionMenu != nullptr && !m_decisionMenu->getChildren().empty()) {
        // The first child is the yes button. Its quarter height is half the thumb at scale 0.5, so
        // the thumb's lower edge stays 30 + 26 = 56 above the bottom, with the caption in that
        // strip.
        const float yesHeight = m_decisionMenu->getChildren().front()->getContentSize().height;
        m_decisionMenu->setPosition(size.width / 2.0f, 30.0f + kDecisionCaptionRoom + yesHeight * 0.25f);
    }
    if (m_leftPageMenu != nullptr) {
        m_leftPageMenu->setPosition(13.0f, size.height / 2.0f);
    }
    if (m_rightPageMenu != nullptr) {
        m_rightPageMenu->setPosition(size.width - 13.0f, size.height / 2.0f);
    }
}

// Room to keep free at the bottom for OK, needed before the button exists, so the picture is
// loaded just to measure it. The button's centre is 50 up: a picture 100 high reaches 50 + 30 =
// 80, plus the gap. A picture that fails to load counts as 0 high.
float PopupController::OKButtonsHeight() const {
    const engine::Sprite* ok = engine::Sprite::create(kOkImage);
    const float height = ok != nullptr ? ok->getContentSize().height * kOkScale : 0.0f;
    return 50.0f + height / 2.0f + kMessageGap;
}

// Must match the placement in PlaceContent. For a thumb picture 160 high the centre is at 96 and
// the top at 136, to which the gap is added.
float PopupController::DecisionButtonsHeight() const {
    const engine::Sprite* yes = engine::Sprite::create(kYesImage);
    const float height = yes != nullptr ? yes->getContentSize().height : 0.0f;
    // Centred 30 + a quarter of the picture up, at half its size.
    return 30.0f + kDecisionCaptionRoom + height * 0.25f + height * kDecisionScale / 2.0f + kMessageGap;
}

// The point is in the coordinates of the box's parent, found by going from the position back to
// the lower left corner. The room begins directly above the buttons, so its centre is
// m_buttonsHeight plus half its own height up.
engine::Vec2 PopupController::GetRoomBelowTextCentre() const {
    const float s = getScale();
    const engine::Size size = getContentSize();
    const float left = getPositionX() - size.width * s * getAnchorPoint().x;
    const float bottom = getPositionY() - size.height * s * getAnchorPoint().y;
    return engine::Vec2(left + size.width * s / 2.0f,
                        bottom + (m_buttonsHeight + m_roomBelowText.height / 2.0f) * s);
}

// An empty name just clears the old picture. Tall pictures are reduced to 200, small ones keep
// their size: 400 high becomes scale 0.5 with its centre at 155, 100 high stays with its centre at
// 105.
void PopupController::CreateSampleImage(const std::string& image) {
    Drop(m_sampleImage);
    if (image.empty()) {
        return;
    }
    m_sampleImage = engine::Sprite::create(image);
    if (m_sampleImage == nullptr) {
        return;
    }
    const float height = m_sampleImage->getContentSize().height;
    const float scale = height > 0.0f && 200.0f / height < 1.0f ? 200.0f / height : 1.0f;
    m_sampleImage->setScale(scale);
    m_sampleImage->setPosition(getContentSize().width * getScale() / 2.0f, kMargin + height * scale / 2.0f);
    addChild(m_sampleImage, 2);
}

void PopupController::CreateFullFrameImage(const std::string& image) {
    Drop(m_fullFrameImage);
    if (image.empty()) {
        return;
    }
    m_fullFrameImage = engine::Sprite::create(image);
    if (m_fullFrameImage == nullptr) {
        return;
    }
    const engine::Size size = getContentSize();
    const engine::Size picture = m_fullFrameImage->getContentSize();
    const float titleHeight = TitleHeight();
    if (picture.width > 0.0f && picture.height > 0.0f) {
        // The smaller ratio wins, so the whole picture fits and keeps its shape; small ones are
        // enlarged. In a box of 800 x 600 with a title 40 high, a picture of 1000 x 500 gets
        // min(450 / 500, 690 / 1000) = 0.69. The title must be current, as its height enters here
        // and in the position.
        m_fullFrameImage->setScale(std::min((size.height - titleHeight - 2.0f * kMargin) / picture.height,
                                            (size.width - 2.0f * kMargin) / picture.width));
    }
    m_fullFrameImage->setPosition(size.width / 2.0f, size.height / 2.0f - titleHeight);
    addChild(m_fullFrameImage, 2);
}

void PopupController::CreateOKButton() {
    Drop(m_okMenu);
    MenuItemImageFontSound* ok =
        MenuItemImageFontSound::create("", 25.0f, kOkImage, kOkSelectedImage, [this](engine::Ref*) {
            // The callback is looked up at the moment of the tap, so a button reports to the
            // callback stored last. The handler does not hide the dialog; that is left to the
            // callback.
            if (m_callback != nullptr) {
                m_callback->CustomCallbackCall();
            }
        });
    ok->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    ok->setScale(kOkScale);
    m_okMenu = MenuAt(ok, engine::Vec2::ZERO);
    addChild(m_okMenu);
    PlaceContent();
}

void PopupController::CreateDecisionButtons() {
    RemoveDecisionButtons();
    // Builds the handler for one button. The number is what the callback receives: 1 for yes, 2
    // for no.
    const auto answer = [this](int button) {
        return [this, button](engine::Ref*) {
            if (m_callback != nullptr) {
                m_callback->CustomCallbackCallButtonPressed(button);
            }
        };
    };
    Localization* texts = Localization::Instance();
    MenuItemImageFontSound* yes = MenuItemImageFontSound::create(texts->Localize("yes"), 40.0f, kYesImage,
                                                                 kYesSelectedImage, answer(1));
    MenuItemImageFontSound* no =
        MenuItemImageFontSound::create(texts->Localize("no"), 40.0f, kNoImage, kNoSelectedImage, answer(2));
    yes->setName("yes");
    no->setName("no");
    // Each caption under its thumb, dark on the box's cream.
    const engine::Color4B ink(70, 45, 20, 255);
    for (MenuItemImageFontSound* answer : {yes, no}) {
        answer->SetTextColors(ink, ink);
        engine::Label* caption = answer->GetLabel();
        // Set in the button's own unscaled coordinates; the scale below shrinks caption and thumb
        // together.
        caption->setPositionY(-caption->getContentSize().height * 0.6f);
        answer->setScale(kDecisionScale);
    }
    m_decisionMenu = engine::Menu::create(yes, no);
    m_decisionMenu->alignItemsHorizontallyWithPadding(30.0f);
    addChild(m_decisionMenu);
    PlaceContent();
}

void PopupController::CreatePageButtons() {
    RemovePageButtons();
    MenuItemImageFontSound* left =
        MenuItemImageFontSound::create("", 20.0f, kPageLeftName, "popupcontroller_page_left_selected.png",
                                       [this](engine::Ref*) { PageLeft(); });
    MenuItemImageFontSound* right =
        MenuItemImageFontSound::create("", 20.0f, kPageRightName, "popupcontroller_page_right_selected.png",
                                       [this](engine::Ref*) { PageRight(); });
    m_leftPageMenu = MenuAt(left, engine::Vec2::ZERO);
    m_rightPageMenu = MenuAt(right, engine::Vec2::ZERO);
    // The high order keeps the arrows above the pictures, which are added at 2 and may reach under
    // them.
    addChild(m_leftPageMenu, 100000);
    addChild(m_rightPageMenu, 100000);
    PlaceContent();
}

void PopupController::RemoveDecisionButtons() {
    Drop(m_decisionMenu);
}

void PopupController::RemovePageButtons() {
    Drop(m_leftPageMenu);
    Drop(m_rightPageMenu);
}

// Changes only title, callback and frame; text, pictures and buttons already present stay.
void PopupController::SetTitle(const std::string& title, CustomCallback* callback) {
    m_callback = callback;
    UseFullFrame();
    CreateTitle(title);
    setVisible(true);
}

void PopupController::SetTitleAndImage(const std::string& title, const std::string& image,
                                       CustomCallback* callback) {
    m_callback = callback;
    // Text and yes/no buttons of earlier content go, since the picture takes their place.
    RemoveDescription();
    RemoveDecisionButtons();
    UseFullFrame();
    CreateTitle(title);
    CreateFullFrameImage(image);
    CreateOKButton();
    setVisible(true);
}

// Shows text with an optional sample picture. Without a callback there is no OK button, and the
// bottom margin stands in for its height. The picture is created before the description because
// its presence reduces the text's room.
void PopupController::SetTitleAndDescription(const std::string& title, const std::string& text,
                                             const std::string& sampleImage, CustomCallback* callback,
                                             float fontSize) {
    m_callback = callback;
    RemoveDecisionButtons();
    if (callback == nullptr) {
        RemoveOKButton();
    }
    CreateTitle(title);
    if (ShowsAsMessage(sampleImage)) {
        FitToMessage(text, fontSize, callback != nullptr ? OKButtonsHeight() : kMargin);
    } else {
        UseFullFrame();
    }
    CreateSampleImage(sampleImage);
    CreateDescription(text, fontSize);
    if (callback != nullptr) {
        CreateOKButton();
    }
    setVisible(true);
}

void PopupController::SetTitleAndDescription(const std::string& title, const std::string& text,
                                             CustomCallback* callback, float fontSize) {
    SetTitleAndDescription(title, text, std::string(), callback, fontSize);
}

void PopupController::SetTitleAndDescription(const std::string& title, const std::string& text,
                                             const std::vector<std::string>& images,
                                             CustomCallback* callback) {
    // Shows title and text first; the row of pictures then becomes the custom view, which switches
    // the box to the full frame.
    SetTitleAndDescription(title, text, callback, kDefaultDescriptionSize);
    if (images.empty()) {
        return;
    }
    const float x = getContentSize().width - 2.0f * kMargin;
    const float slot = std::trunc(x / static_cast<float>(images.size()));
    // Centres the row on its own origin. With x = 690 and three pictures a slot is 230 and the
    // first centre 230 - 345 - 115 = -230, followed by 0 and 230.
    const float first = slot - std::trunc(x / 2.0f) - std::trunc(slot / 2.0f);
    engine::Node* row = engine::Node::create();
    for (std::size_t i = 0; i < images.size(); ++i) {
        engine::Sprite* picture = engine::Sprite::create(images[i]);
        if (picture == nullptr) {
            // A picture that does not load leaves its slot empty; the others keep their places
            // because these come from the index.
            continue;
        }
        const float width = picture->getContentSize().width;
        if (width > 0.0f) {
            picture->setScale(slot / width);
        }
        picture->setPosition(first + slot * static_cast<float>(i), 0.0f);
        row->addChild(picture);
    }
    SetCustomView(row);
}

void PopupController::SetExplanationData(const ExplanationData* explanation, GameDifficulty difficulty,
                                         CustomCallback* callback) {
    // Without data nothing changes: the dialog keeps its content, callback and visibility.
    if (explanation == nullptr) {
        return;
    }
    SetTitleAndDescription(explanation->caption, explanation->GetLocaDataAccordingToDifficulty(difficulty),
                           explanation->GetSampleImageAccordingToStoryPackage(CurrentPackage()), callback,
                           kDefaultDescriptionSize);
}

// The question is answered by number through the callback, so OK is removed. Room for the thumbs
// and captions is reserved before the buttons themselves are created.
void PopupController::SetDecisionDescription(const std::string& title, const std::string& text,
                                             CustomCallback* callback) {
    m_callback = callback;
    RemoveOKButton();
    CreateTitle(title);
    if (ShowsAsMessage(std::string())) {
        FitToMessage(text, kDefaultDescriptionSize, DecisionButtonsHeight());
    } else {
        UseFullFrame();
    }
    CreateDescription(text, kDefaultDescriptionSize);
    CreateDecisionButtons();
    setVisible(true);
}

// Starts at the first page. Mode, data and arrows must be set before ShowPage, which reads the
// first two and switches the arrows on or off. Only the pointer is kept, so the tutorial has to
// outlive the paging.
void PopupController::SetTutorialData(const TutorialData* tutorial, CustomCallback* callback) {
    m_callback = callback;
    UseFullFrame();
    setVisible(true);
    m_page = 0;
    m_pagingMode = PagingTutorial;
    m_tutorialData = tutorial;
    CreateLightBox();
    CreatePageButtons();
    ShowPage();
    if (callback != nullptr) {
        CreateOKButton();
    }
}

void PopupController::PageLeft() {
    m_page = std::max(0, m_page - 1);
    ShowPage();
}

// Pages through full-frame pictures without text or OK button. The list is not copied and must
// stay alive while pages can be turned. The title comes before ShowPage because the picture is
// scaled around it.
void PopupController::SetBalanceStateData(const std::string& title, const std::vector<std::string>* pictures,
                                          CustomCallback* callback) {
    m_callback = callback;
    UseFullFrame();
    setVisible(true);
    RemoveOKButton();
    RemoveDescription();
    RemoveDecisionButtons();
    CreateTitle(title);
    m_page = 0;
    m_pagingMode = PagingBalanceTask;
    m_balancePictures = pictures;
    CreatePageButtons();
    ShowPage();
}

void PopupController::PageRight() {
    // Stops at the last page: of three pages, index 2 stays min(3, 2) = 2. With no pages the inner
    // result is -1, which the outer max brings back to 0.
    m_page = std::max(0, std::min(m_page + 1, PageCount() - 1));
    ShowPage();
}

// Counts the source of the current mode; a missing source counts as 0 pages, which keeps ShowPage
// from reading it.
int PopupController::PageCount() const {
    if (m_pagingMode == PagingBalanceTask) {
        return m_balancePictures != nullptr ? static_cast<int>(m_balancePictures->size()) : 0;
    }
    return m_tutorialData != nullptr ? static_cast<int>(m_tutorialData->pages.size()) : 0;
}

// Rebuilds the current page and updates the arrows. With three pages the first shows only the
// right arrow, the second both, the last only the left. With no pages nothing is built and both
// are hidden.
void PopupController::ShowPage() {
    const int count = PageCount();
    if (m_pagingMode == PagingBalanceTask && m_page < count) {
        CreateFullFrameImage((*m_balancePictures)[static_cast<std::size_t>(m_page)]);
    }
    if (m_pagingMode == PagingTutorial && m_page < count) {
        const TutorialDataSet& page = *m_tutorialData->pages[static_cast<std::size_t>(m_page)];
        // Title and sample picture first: the description's position and font size depend on both.
        CreateTitle(page.caption);
        CreateSampleImage(page.GetSampleImageAccordingToStoryPackage(CurrentPackage()));
        CreateDescription(page.text, kDefaultDescriptionSize);
    }
    if (m_leftPageMenu != nullptr) {
        m_leftPageMenu->setVisible(m_page > 0);
    }
    if (m_rightPageMenu != nullptr) {
        m_rightPageMenu->setVisible(m_page < count - 1);
    }
}

// Replaces the previous view; null only removes it. While a view is set, ShowsAsMessage refuses a
// fitted box.
void PopupController::SetCustomView(engine::Node* view) {
    RemoveCustomView();
    if (view == nullptr) {
        return;
    }
    UseFullFrame();
    const float s = getScale();
    const engine::Size size = getContentSize();
    // Half the title's height below the middle: a box 600 high at scale 1 with a title 40 high
    // puts the view at 280.
    view->setPosition(size.width * s / 2.0f, (size.height * s - std::trunc(TitleHeight())) / 2.0f);
    addChild(view);
    m_customView = view;
}

void PopupController::RemoveCustomView() {
    Drop(m_customView);
}

// Needed because the dialog is reused: an OK button from earlier content would otherwise remain
// beside a question or a message without a callback.
void PopupController::RemoveOKButton() {
    Drop(m_okMenu);
}

void PopupController::RemoveDescription() {
    Drop(m_descriptionLabel);
}
