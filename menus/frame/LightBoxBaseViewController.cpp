/*
 * Ties a view's visibility to the global input block and manages a dimming sprite placed next to
 * it in the parent.
 */
#include "menus/frame/LightBoxBaseViewController.h"

#include "app/state/GOD.h"
#include "engine/actions/FadeTo.h"
#include "engine/scene/Director.h"

LightBoxBaseViewController::~LightBoxBaseViewController() {
    // The parent may be going away too; only the hold on the dimming sprite is given up here.
    if (m_lightBox != nullptr) {
        m_lightBox->release();
    }
}

void LightBoxBaseViewController::setVisible(bool visible) {
    engine::Sprite::setVisible(visible);
    // Showing the view drops the dimming as well as hiding it does, so CreateLightBox has to come
    // after setVisible(true).
    GOD::Instance()->inputBlocked = visible;
    RemoveLightBox();
}

void LightBoxBaseViewController::CreateLightBox() {
    RemoveLightBox();
    engine::Node* parent = getParent();
    engine::Sprite* dim = engine::Sprite::create(kLightBoxBackground);
    // The view must already have a parent, since the dimming is its sibling; otherwise nothing is
    // created.
    if (parent == nullptr || dim == nullptr) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    dim->setPosition(origin.x + size.width / 2.0f, origin.y + size.height / 2.0f);
    dim->setScale(100.0f);
    dim->setOpacity(0);
    dim->runAction(engine::FadeTo::create(1.0f, 255));
    parent->addChild(dim, getLocalZOrder() - 1);
    // Our own hold keeps the pointer valid even if the parent drops the sprite first.
    // RemoveLightBox or the destructor gives it back.
    dim->retain();
    m_lightBox = dim;
}

void LightBoxBaseViewController::RemoveLightBox() {
    if (m_lightBox != nullptr) {
        m_lightBox->removeFromParent();
        m_lightBox->release();
        m_lightBox = nullptr;
    }
}
