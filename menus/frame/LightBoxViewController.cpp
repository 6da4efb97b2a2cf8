/*
 * Keeps one pop-up centred in the view, hidden when created, and hides the whole view when the
 * confirm callback arrives.
 */
#include "menus/frame/LightBoxViewController.h"

#include "app/state/GOD.h"
#include "menus/frame/PopupController.h"

LightBoxViewController* LightBoxViewController::create() {
    return engine::createAutoreleased<LightBoxViewController>();
}

LightBoxViewController::~LightBoxViewController() {
    // A view destroyed while still showing would leave input blocked. A hidden one leaves the flag
    // alone, as another view may have set it.
    if (isVisible()) {
        GOD::Instance()->inputBlocked = false;
    }
}

void LightBoxViewController::initLightBox() {
    CreatePopupController();
}

void LightBoxViewController::CreatePopupController() {
    if (m_popup != nullptr) {
        m_popup->removeFromParent();
        m_popup = nullptr;
    }
    m_popup = PopupController::create();
    if (m_popup == nullptr) {
        return;
    }
    const engine::Size size = getContentSize();
    m_popup->setPosition(size.width / 2.0f, size.height / 2.0f);
    m_popup->setVisible(false);
    addChild(m_popup);
}

void LightBoxViewController::CustomCallbackCall() {
    setVisible(false);
}
