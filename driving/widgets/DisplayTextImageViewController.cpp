/*
 * Shows queued texts in a panel over the visible area, the front of m_texts being the one on
 * display. pushBackText adds to the queue, and OK runs displayNext, which drops the front and
 * shows the next text. When none is left the panel shrinks away and the gathered callbacks run.
 * The scene hears of every show and hide through the same call.
 */
#include "driving/widgets/DisplayTextImageViewController.h"

#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "menus/frame/CustomCallback.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/Menu_BaseScene.h"
#include "menus/frame/SoundItemSupport.h"

namespace {

constexpr float kGrowSeconds = 0.4f;

} // namespace

DisplayTextImageViewController* DisplayTextImageViewController::create(Menu_BaseScene* scene) {
    return engine::createAutoreleased<DisplayTextImageViewController>(scene);
}

bool DisplayTextImageViewController::init() {
    setName("DisplayTextImageViewController");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    m_panel = SoundItemSupport::CreateSpriteOrEmpty("popup_background.png");
    m_panel->setPosition(visible.width / 2, visible.height / 2);
    // Scale zero keeps the panel out of sight until something is displayed.
    m_panel->setScale(0);
    addChild(m_panel);
    const engine::Size panel = m_panel->getContentSize();

    m_imageSlot = engine::Sprite::create();
    m_imageSlot->setContentSize(engine::Size(visible.width * 0.4f, visible.height * 0.7f));
    m_imageSlot->setPosition(visible.width / 2, visible.height * 0.4f);
    m_panel->addChild(m_imageSlot);

    m_textHolder = engine::Sprite::create();
    m_textHolder->setContentSize(engine::Size(panel.width * 0.7f, panel.height * 0.7f));
    m_textHolder->setPosition(20 + m_textHolder->getContentSize().width / 2, panel.height / 2);
    m_panel->addChild(m_textHolder);
    m_label = engine::Label::createWithTTF("", "Roboto-Light.ttf", 30, m_textHolder->getContentSize());
    m_label->setTextColor(engine::Color4B::BLACK);
    m_label->setPosition(m_textHolder->getContentSize().width / 2, m_textHolder->getContentSize().height / 2);
    m_textHolder->addChild(m_label);

    m_okButton = MenuItemImageFontSound::create("", 20, "btn_ok_normal.png", "btn_ok_selected.png",
                                                [this](engine::Ref*) { displayNext(); });
    m_okButton->setName("btn_ok");
    m_okButton->SetTextColors(engine::Color4B::BLACK, engine::Color4B::WHITE);
    m_okButton->setScale(0.6f);
    engine::Menu* menu = engine::Menu::create(m_okButton);
    // The menu sits 50 units in from the panel's lower right corner, and the button at its origin
    // lands on that point.
    menu->setPosition(panel.width - 50, 50);
    m_okButton->setPosition(0, 0);
    m_panel->addChild(menu, 1);
    return true;
}

// A callback belongs to the whole queue, not to its text: pushed with the first of three texts, it
// still waits until the third is confirmed. Null means no callback.
void DisplayTextImageViewController::pushBackText(const std::string& text, CustomCallback* callback) {
    if (callback != nullptr) {
        m_callbacks.push_back(callback);
    }
    // With an empty queue the panel may still be shrinking from HideVC; left running, that action
    // would scale the new text away.
    if (m_texts.empty()) {
        m_panel->stopAllActions();
    }
    m_texts.push_back(text);
    // This shows the front, not necessarily the new text: with A on display, pushing B keeps A and
    // only replays its growing.
    SetTextAndDisplay(m_texts.front());
}

// Leaves the queue alone, so a text passed in directly is not counted, and OK on it with an empty
// queue closes the panel.
void DisplayTextImageViewController::SetTextAndDisplay(const std::string& text) {
    m_label->setString(text);
    m_panel->setScale(1);
    m_textHolder->stopAllActions();
    m_textHolder->setScale(0.5f);
    m_textHolder->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(kGrowSeconds, 1.0f)));
    if (m_scene != nullptr) {
        m_scene->DisplayTextImageViewVisabilityChanged(true);
    }
}

void DisplayTextImageViewController::SetImageAndDisplay(const std::string& image) {
    // If the picture can't be set, the panel stays as it was and the scene is not told.
    if (!m_imageSlot->setTexture(image)) {
        return;
    }
    m_panel->setScale(1);
    const float height = m_imageSlot->getContentSize().height;
    // Brings the picture to 60 % of the panel's height: panel 500 and picture 600 give k = 0.5,
    // and the picture grows from 0.25 to that.
    const float k = height > 0 ? m_panel->getContentSize().height * 0.6f / height : 1.0f;
    m_imageSlot->stopAllActions();
    m_imageSlot->setScale(0.5f * k);
    m_imageSlot->runAction(engine::ScaleTo::create(kGrowSeconds, k));
    if (m_scene != nullptr) {
        m_scene->DisplayTextImageViewVisabilityChanged(true);
    }
}

void DisplayTextImageViewController::addImageAndText(const std::string& text, const std::string& image) {
    SetImageAndDisplay(image);
    SetTextAndDisplay(text);
}

void DisplayTextImageViewController::displayNext() {
    if (!m_texts.empty()) {
        m_texts.pop_front();
    }
    if (!m_texts.empty()) {
        SetTextAndDisplay(m_texts.front());
        return;
    }
    // A callback may queue a new text; it starts a list of its own.
    std::vector<CustomCallback*> callbacks;
    // Emptied before the calls, so each callback runs once and one that registers another doesn't
    // change the vector being looped over.
    callbacks.swap(m_callbacks);
    // Hiding has to come before the callbacks: a text queued by one of them then stops the
    // shrinking and stays visible.
    HideVC();
    for (CustomCallback* callback : callbacks) {
        callback->CustomCallbackCall();
    }
}

// The scene is told at once, while the panel takes another 0.4 s to vanish. Queue and callbacks
// are left as they are.
void DisplayTextImageViewController::HideVC() {
    if (m_scene != nullptr) {
        m_scene->DisplayTextImageViewVisabilityChanged(false);
    }
    m_panel->stopAllActions();
    m_panel->runAction(engine::EaseExponentialIn::create(engine::ScaleTo::create(kGrowSeconds, 0.0f)));
}
