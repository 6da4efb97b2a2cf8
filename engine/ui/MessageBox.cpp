/*
 * Builds a modal panel sized to its text and adds it to the running scene. init() measures the
 * labels first, derives the panel from them, then draws the shapes and places the text and the OK
 * menu. Touch blocking lasts from onEnter() to onExit(), with a listener made anew for each stay.
 * OK calls close(), which takes the whole box out of the scene.
 */
#include "engine/ui/MessageBox.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Sizes used by init(): kPadding is the margin inside the panel and the least space beside it,
// kGap the space between title, message and button.
constexpr float kPadding = 30.0f;
constexpr float kGap = 20.0f;
constexpr float kButtonWidth = 160.0f;
constexpr float kButtonHeight = 60.0f;
const Color4F kPanelColour(1.0f, 1.0f, 1.0f, 1.0f);
const Color4F kBorderColour(0.2f, 0.2f, 0.2f, 1.0f);
const Color4F kButtonColour(0.15f, 0.45f, 0.8f, 1.0f);

} // namespace

MessageBox* MessageBox::show(const std::string& title, const std::string& message) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        std::fprintf(stderr, "MessageBox: no running scene to show \"%s\" on\n", title.c_str());
        return nullptr;
    }
    MessageBox* box = createAutoreleased<MessageBox>(title, message);
    if (box != nullptr) {
        scene->addChild(box, Z_ORDER);
    }
    return box;
}

MessageBox::MessageBox(std::string title, std::string message)
    : m_title(std::move(title)), m_message(std::move(message)) {}

bool MessageBox::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("MessageBox");
    const Size screen = getContentSize();
    // At most 640 wide, less on narrow screens: a screen of 600 gives a panel of 540 and text of
    // 480.
    const float panelWidth = std::min(640.0f, screen.width - 2.0f * kPadding);
    const float textWidth = panelWidth - 2.0f * kPadding;

    Label* title =
        Label::createWithTTF(m_title, "Roboto-Black.ttf", 32, Size(textWidth, 0), TextHAlignment::CENTER);
    title->setTextColor(Color4B(0, 0, 0, 255));
    Label* message = nullptr;
    if (!m_message.empty()) {
        message = Label::createWithTTF(m_message, "Roboto-Light.ttf", 26, Size(textWidth, 0),
                                       TextHAlignment::CENTER);
        message->setTextColor(Color4B(0, 0, 0, 255));
    }
    // Includes the gap above the message, so an empty message takes no room. With a title 40 high
    // the panel is 180 high, and a message 50 high makes it 250.
    const float messageHeight = message != nullptr ? kGap + message->getContentSize().height : 0.0f;
    const float panelHeight =
        kPadding + title->getContentSize().height + messageHeight + kGap + kButtonHeight + kPadding;
    const Vec2 centre(screen.width * 0.5f, screen.height * 0.5f);
    const float top = centre.y + panelHeight * 0.5f;
    const float bottom = centre.y - panelHeight * 0.5f;

    // One node draws the dimming, the panel and the button, in that order so that each covers the
    // last. It is added before the labels, so the text appears over it.
    DrawNode* backdrop = DrawNode::create();
    backdrop->drawSolidRect(Vec2::ZERO, Vec2(screen.width, screen.height), Color4F(0.0f, 0.0f, 0.0f, 0.5f));
    const Vec2 panel[4] = {Vec2(centre.x - panelWidth * 0.5f, bottom),
                           Vec2(centre.x + panelWidth * 0.5f, bottom),
                           Vec2(centre.x + panelWidth * 0.5f, top), Vec2(centre.x - panelWidth * 0.5f, top)};
    backdrop->drawPolygon(panel, 4, kPanelColour, 3.0f, kBorderColour);
    const Vec2 buttonCentre(centre.x, bottom + kPadding + kButtonHeight * 0.5f);
    backdrop->drawSolidRect(buttonCentre - Vec2(kButtonWidth, kButtonHeight) * 0.5f,
                            buttonCentre + Vec2(kButtonWidth, kButtonHeight) * 0.5f, kButtonColour);
    addChild(backdrop);

    // With a top-centre anchor the text hangs down from its position, so wrapped lines grow
    // towards the button.
    title->setAnchorPoint(Vec2(0.5f, 1.0f));
    title->setPosition(centre.x, top - kPadding);
    addChild(title);
    if (message != nullptr) {
        message->setAnchorPoint(Vec2(0.5f, 1.0f));
        message->setPosition(centre.x, top - kPadding - title->getContentSize().height - kGap);
        addChild(message);
    }

    // The caption is given the button's full size because MenuItemLabel takes its size from the
    // caption; the tap area then matches the painted button and not just the letters.
    Label* caption = Label::createWithTTF("OK", "Roboto-Black.ttf", 30, Size(kButtonWidth, kButtonHeight),
                                          TextHAlignment::CENTER, TextVAlignment::CENTER);
    MenuItemLabel* ok = MenuItemLabel::create(caption, [this](Ref*) { close(); });
    ok->setName("MessageBoxOK");
    Menu* menu = Menu::create(ok);
    // Menu's init() places it at the visible centre; this moves its origin, and the OK item with
    // it, onto the painted button.
    menu->setPosition(buttonCentre);
    addChild(menu, 1);
    return true;
}

void MessageBox::onEnter() {
    Layer::onEnter();
    // Claims and swallows every touch the OK menu above it does not take: nothing behind reacts.
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void MessageBox::onExit() {
    if (m_listener != nullptr) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        // This class does not retain the listener, so the pointer is dropped once the registration
        // ends.
        m_listener = nullptr;
    }
    Layer::onExit();
}

// This may drop the last reference to the box, so its members must not be used afterwards unless
// the caller has retained it. During a tap on OK, Menu::onTouchEnded() holds the menu and the item
// until the callback has returned.
void MessageBox::close() {
    removeFromParentAndCleanup(true);
}

} // namespace engine
