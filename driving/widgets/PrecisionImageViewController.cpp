/*
 * Shows a picture on a card that fills up with the precision. The picture is a child of the bar,
 * so scaling the bar shows or hides both together. The bar starts at scale zero and stays unseen
 * until SetPrecisionViewControllerVisible(true); pictures and percentages can be set before that.
 */
#include "driving/widgets/PrecisionImageViewController.h"

#include "app/state/GOD.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

PrecisionImageViewController* PrecisionImageViewController::create(const std::string& image) {
    return engine::createAutoreleased<PrecisionImageViewController>(image);
}

bool PrecisionImageViewController::init() {
    // A story shows no stars on the card.
    const bool story = GOD::Instance()->IsStory();
    m_bar = PrecisionViewController::create(story ? "karte_voll_ohne_sterne.png" : "karte_voll.png", "",
                                            story ? "karte_leer_ohne_sterne.png" : "karte_leer.png");
    const engine::Size bar = m_bar->getContentSize();
    m_bar->setPosition(20 + bar.width / 2, bar.height / 2);
    m_bar->setScale(0);
    addChild(m_bar, 99999);
    setContentSize(bar);
    m_image = SoundItemSupport::CreateSpriteOrEmpty(m_imageName);
    m_image->setAnchorPoint(engine::Vec2(0.5f, 0));
    m_bar->addChild(m_image, 100000);
    placeImage();
    return true;
}

void PrecisionImageViewController::placeImage() {
    const engine::Size bar = m_bar->getContentSize();
    const float height = m_image->getContentSize().height;
    // The picture gets the bar's height less 30 below and 6 above: a bar of 236 and a picture of
    // 400 give 0.5, with the lower edge at 236 - 200 - 6 = 30. The anchor at the bottom centre
    // makes that edge the position.
    const float scale = height > 0 ? (bar.height - 30 - 6) / height : 1.0f;
    m_image->setScale(scale);
    m_image->setPosition(bar.width / 2, bar.height - height * scale - 6);
}

void PrecisionImageViewController::SetImage(const std::string& image) {
    if (!image.empty()) {
        m_image->setTexture(image);
    }
    // Placed again because the new picture may have another height; an empty name keeps the old
    // one.
    placeImage();
}

void PrecisionImageViewController::SetPercentage(float fraction) {
    m_bar->setPercentage(fraction);
}

void PrecisionImageViewController::SetPrecisionViewControllerVisible(bool visible) {
    // A show or hide still running would otherwise compete with the new one over the scale.
    m_bar->stopAllActions();
    if (visible) {
        m_bar->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kShowSeconds, 1.0f)));
    } else {
        m_bar->runAction(engine::EaseBounceIn::create(engine::ScaleTo::create(kShowSeconds, 0.0f)));
    }
}
