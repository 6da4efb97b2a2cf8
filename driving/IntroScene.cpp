#include "driving/IntroScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "menus/frame/PopupController.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "link/Network.h"

#include <cstdio>
#include <vector>

IntroScene* IntroScene::create() {
    return engine::createAutoreleased<IntroScene>();
}

engine::Scene* IntroScene::createScene() {
    return createSceneWithLayer(create());
}

bool IntroScene::MayGoOnWithoutLoco() {
    return AreDebugButtonsActive() || IsMesseVersion();
}

bool IntroScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    CreateNavigationButtons(false, false, false, false, false, false);
    SetBackgroundImage(kBackground);
    ShowConnectToLoco(25.0f);
    return true;
}

void IntroScene::ShowConnectToLoco(float fontSize) {
    PopupController* popup = GetPopupController();
    if (popup == nullptr) {
        return;
    }
    // The settings keep OK on offer so the app can be used without a train set.
    Localization* texts = Localization::Instance();
    const std::string note = PortTakenNote();
    m_showsPortNote = !note.empty();
    m_waitingFontSize = fontSize;
    popup->SetTitleAndDescription(texts->Localize("connect_to_loco"),
                                  texts->Localize("connect_to_loco_text") + note,
                                  MayGoOnWithoutLoco() ? AsCustomCallback() : nullptr, fontSize);
}

std::string IntroScene::PortTakenNote() {
    const Network& link = Network::Instance();
    if (!link.WasLocalPortTaken()) {
        return {};
    }
    // A station that answers to the usual port cannot reach the game: the one thing to fix first.
    const std::string pattern = Localization::Instance()->Localize("connect_port_taken");
    const std::string wanted = std::to_string(link.GetSettings().localPort);
    const std::string bound = std::to_string(link.GetBoundPort());
    std::vector<char> text(pattern.size() + wanted.size() + bound.size() + 1);
    std::snprintf(text.data(), text.size(), pattern.c_str(), wanted.c_str(), bound.c_str());
    return "\n\n" + std::string(text.data());
}

void IntroScene::update(float dt) {
    Menu_BaseScene::update(dt);
    const bool connected = Network::Instance().isConnectedWithLoco();
    if (connected && !m_connected) {
        m_connected = true;
        if (PopupController* popup = GetPopupController()) {
            Localization* texts = Localization::Instance();
            popup->SetTitleAndDescription(texts->Localize("connect_successfull"),
                                          texts->Localize("connect_successfull_text"), AsCustomCallback(),
                                          30.0f);
        }
    } else if (!connected && m_connected) {
        m_connected = false;
        ShowConnectToLoco(20.0f);
    } else if (!connected && Network::Instance().WasLocalPortTaken() != m_showsPortNote) {
        ShowConnectToLoco(m_waitingFontSize);
    }
}

void IntroScene::CustomCallbackCall() {
    if (!Network::Instance().isConnectedWithLoco() && !MayGoOnWithoutLoco()) {
        return;
    }
    if (engine::Scene* next = GOD::Instance()->GetSceneAccordingToPlayerSignedIn()) {
        engine::Director::getInstance()->replaceScene(next);
    }
}

void IntroScene::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Menu_BaseScene::onExit();
}
