#include "driving/IntroScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "menus/frame/PopupController.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "link/Network.h"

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
    popup->SetTitleAndDescription(texts->Localize("connect_to_loco"), texts->Localize("connect_to_loco_text"),
                                  MayGoOnWithoutLoco() ? AsCustomCallback() : nullptr, fontSize);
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
