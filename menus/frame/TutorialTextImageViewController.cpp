/*
 * Builds one hidden panel at init and refills it for each page of a tutorial. setTutorialData()
 * takes the data and starts at page 0, NextPage() and PreviousPage() move m_page and set the arrow
 * buttons, and all three end in SetTextAndDisplay(), which fills the labels and pictures and opens
 * the panel. HideVC() shrinks the panel and hides the view once that has finished. The scene is
 * told of opening and closing, and may be null. init() has to run before pages are set, since the
 * nodes it creates are used without a check.
 */
#include "menus/frame/TutorialTextImageViewController.h"

#include "content/StoryData.h"
#include "content/explanations/TutorialData.h"
#include "content/explanations/TutorialDataSet.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/Menu_BaseScene.h"

#include <algorithm>

namespace {

// The 0.2f factors in init() are half of this scale and have to change with it: a button 200 wide
// shows 80 wide, so its centre lies 40 from its edge.
constexpr float kButtonScale = 0.4f;
constexpr float kGrowSeconds = 0.4f;
// The page from the top: the title, the picture, the text below it, each in its own band.
constexpr float kImageCentreY = 0.6f;
// On a screen 768 high the picture's band runs from 268.8 to 652.8 and the text's from 57.6 to
// 249.6, with the title's box above them from 708 to 748. A larger band has to be checked against
// its neighbours.
constexpr float kImageHeight = 0.5f;
constexpr float kTextCentreY = 0.2f;
constexpr float kTextHeight = 0.25f;

// Starts the pop-up again from half size. The running action is stopped first: a page turned
// within the 0.4 seconds would otherwise leave two scalings working on the same node.
void grow(engine::Node* node) {
    node->stopAllActions();
    node->setScale(0.5f);
    node->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)));
}

} // namespace

TutorialTextImageViewController* TutorialTextImageViewController::create(Menu_BaseScene* scene) {
    return engine::createAutoreleased<TutorialTextImageViewController>(scene);
}

// The buttons share one click path: the item's lambda holds this view and a member function, and
// calls the one on the other. The button comes back without a parent; init() places it and puts it
// in the menu.
MenuItemImageFontSound*
TutorialTextImageViewController::CreateButton(const char* normal, const char* selected, const char* name,
                                              void (TutorialTextImageViewController::*action)()) {
    MenuItemImageFontSound* button = MenuItemImageFontSound::create(
        "", 20, normal, selected, [this, action](engine::Ref*) { (this->*action)(); });
    button->setName(name);
    button->setScale(kButtonScale);
    return button;
}

bool TutorialTextImageViewController::init() {
    setName("TutorialTextImageViewController");
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Hidden while closed, so that its buttons are never found or hit in place of the screen's own.
    setVisible(false);

    // Scale 0 counts as closed in IsShown(), so the panel has to start with it. Opening and
    // closing scale this panel, not the view itself.
    m_panel = engine::Sprite::create();
    m_panel->setContentSize(size);
    m_panel->setPosition(size.width / 2, size.height / 2);
    m_panel->setScale(0);
    addChild(m_panel);
    engine::DrawNode* frame = engine::DrawNode::create();
    const engine::Vec2 corners[] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    frame->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, 1), 3.0f, engine::Color4F(0.2f, 0.2f, 0.2f, 1));
    m_panel->addChild(frame);

    // Drawing order in the panel: the frame, this background over the frame's fill, the picture at
    // 1, the labels at 2 and the buttons at 3.
    m_background = engine::Sprite::create();
    m_background->setPosition(size.width / 2, size.height / 2);
    m_background->setScale(0);
    m_panel->addChild(m_background);
    m_imageSlot = engine::Sprite::create();
    m_imageSlot->setPosition(size.width / 2, size.height * kImageCentreY);
    m_panel->addChild(m_imageSlot, 1);

    // Each label hangs in a holder node, and grow() scales the holder, so the label's own scale is
    // left alone.
    m_titleHolder = engine::Node::create();
    m_titleHolder->setPosition(size.width / 2, size.height - 20 - 20);
    m_panel->addChild(m_titleHolder, 2);
    m_title = engine::Label::createWithTTF("", "Roboto-Black.ttf", 30, engine::Size(size.width * 0.6f, 40),
                                           engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    m_title->enableOutline(engine::Color4B::BLACK, 3);
    m_titleHolder->addChild(m_title);
    m_textHolder = engine::Node::create();
    m_textHolder->setPosition(size.width / 2, size.height * kTextCentreY);
    m_panel->addChild(m_textHolder, 2);
    m_text = engine::Label::createWithTTF("", "Roboto-Black.ttf", 26,
                                          engine::Size(size.width * 0.7f, size.height * kTextHeight),
                                          engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    m_text->enableOutline(engine::Color4B::BLACK, 2);
    m_textHolder->addChild(m_text);

    m_ok = CreateButton("btn_ok_normal.png", "btn_ok_selected.png", "btn_ok",
                        &TutorialTextImageViewController::HideVC);
    const engine::Size okSize = m_ok->getContentSize();
    m_ok->setPosition(size.width - okSize.width * 0.2f - 30, 30 + okSize.height * 0.2f);
    m_next = CreateButton("btn_page_right_normal.png", "btn_page_right_selected.png", "btn_page_right",
                          &TutorialTextImageViewController::NextPage);
    m_next->setPosition(origin.x + size.width - m_next->getContentSize().width * 0.2f - 30, size.height / 2);
    m_previous = CreateButton("btn_page_left_normal.png", "btn_page_left_selected.png", "btn_page_left",
                              &TutorialTextImageViewController::PreviousPage);
    m_previous->setPosition(origin.x + m_previous->getContentSize().width * 0.2f + 30, size.height / 2);
    engine::Menu* menu = engine::Menu::create(m_ok, m_next, m_previous);
    menu->setPosition(0, 0);
    m_panel->addChild(menu, 3);

    // While the pages show, a touch beside their buttons must not reach the screen below.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The answer given here decides the touch: true claims and swallows it, false lets it go on to
    // the screen below. The empty handlers after it only let a claimed touch run out.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return IsShown(); };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}

// Stays true while HideVC() shrinks the panel, because the view is made invisible only at the end
// of that animation.
bool TutorialTextImageViewController::IsShown() const {
    return isVisible() && m_panel->getScale() > 0.0f;
}

int TutorialTextImageViewController::pageCount() const {
    return m_tutorial != nullptr ? static_cast<int>(m_tutorial->pages.size()) : 0;
}

// Only the pointer to the tutorial is kept, so the data has to live until ClearAndHide() or the
// next call here. A null callback leaves the earlier one in place. With a null or empty tutorial
// the page count is 0: both arrows are hidden and nothing is opened.
void TutorialTextImageViewController::setTutorialData(const TutorialData* tutorial,
                                                      CustomCallback* callback) {
    if (callback != nullptr) {
        m_callback = callback;
    }
    m_tutorial = tutorial;
    m_page = 0;
    m_previous->setVisible(false);
    m_next->setVisible(pageCount() > 1);
    SetTextAndDisplay(0);
}

// Fills and opens the panel for one page. It does not move m_page or the arrows; the callers do
// that first. An index out of range or an empty page entry returns early, leaving the screen as it
// was and the scene untold.
void TutorialTextImageViewController::SetTextAndDisplay(int page) {
    if (page < 0 || page >= pageCount() || !m_tutorial->pages[static_cast<std::size_t>(page)]) {
        return;
    }
    const TutorialDataSet& set = *m_tutorial->pages[static_cast<std::size_t>(page)];
    const StoryData* story = m_scene != nullptr ? m_scene->GetStoryData() : nullptr;
    // Without a scene or a story the pictures are chosen for package 0.
    const StoryPackage package = story != nullptr ? story->package : 0;
    m_title->setString(set.caption);
    m_text->setString(set.text);
    const engine::Size size = getContentSize();
    const std::string background = set.GetBackgroundAccordingToStoryPackage(package);
    if (!background.empty() && m_background->setTexture(background)) {
        const engine::Size picture = m_background->getContentSize();
        // Width and height are scaled apart, so the picture is stretched to the panel less 3 on
        // each side, which keeps the frame's edge in view. On a panel 1024 wide, a picture 509
        // wide gets the factor 1018 / 509 = 2.
        m_background->setScale((size.width - 6) / picture.width, (size.height - 6) / picture.height);
        m_background->setOpacity(100);
    } else {
        // Without a usable picture the sprite would still show the previous page's background, so
        // it is scaled away.
        m_background->setScale(0);
    }
    const std::string sample = set.GetSampleImageAccordingToStoryPackage(package);
    const bool hasImage = !sample.empty() && m_imageSlot->setTexture(sample);
    m_imageSlot->setVisible(hasImage);
    if (hasImage) {
        // Into the room between the title and the text, whatever the picture's own size.
        const engine::Size picture = m_imageSlot->getContentSize();
        // The smaller factor wins, which keeps the proportions and fits both sides. At 1024 x 768
        // the room is 409.6 x 384; a picture of 800 x 600 gives 0.512 and 0.64, so it is drawn at
        // 0.512, about 410 x 307.
        m_imageSlot->setScale(
            std::min(size.width * 0.4f / picture.width, size.height * kImageHeight / picture.height));
    }
    setVisible(true);
    // A shrink from HideVC() may still be running. Stopping it also drops its final step, which
    // would otherwise hide the page just opened.
    m_panel->stopAllActions();
    m_panel->setScale(1);
    grow(m_titleHolder);
    grow(m_textHolder);
    if (m_scene != nullptr) {
        m_scene->DisplayTextImageViewVisabilityChanged(true);
    }
}

// Does nothing on the last page or without a tutorial. With three pages, a press on page 1 leads
// to page 2 and hides the next button, as 3 < 3 is false.
void TutorialTextImageViewController::NextPage() {
    if (m_page + 1 >= pageCount()) {
        return;
    }
    ++m_page;
    m_previous->setVisible(true);
    m_next->setVisible(m_page + 1 < pageCount());
    SetTextAndDisplay(m_page);
}

// The mirror of NextPage(): a step back means a following page exists, so next is shown, and
// previous disappears on reaching page 0.
void TutorialTextImageViewController::PreviousPage() {
    if (m_page == 0) {
        return;
    }
    --m_page;
    m_next->setVisible(true);
    m_previous->setVisible(m_page > 0);
    SetTextAndDisplay(m_page);
}

// The scene hears of the closing at once, before the 0.4 seconds of shrinking. A second call
// during that time replaces the running shrink and tells the scene again.
void TutorialTextImageViewController::HideVC() {
    if (m_scene != nullptr) {
        m_scene->DisplayTextImageViewVisabilityChanged(false);
    }
    m_panel->stopAllActions();
    m_panel->runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::ScaleTo::create(kGrowSeconds, 0.0f)),
        engine::CallFunc::create([this] { setVisible(false); })));
}

// The data can be dropped before the shrink ends, since the labels and sprites are already filled.
// With the page count now 0, a press on an arrow meanwhile cannot open the panel again.
void TutorialTextImageViewController::ClearAndHide() {
    m_tutorial = nullptr;
    HideVC();
}
