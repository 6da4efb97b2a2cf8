/*
 * Builds a marker picture with up to two marks over it, in a node that takes the picture's size.
 * That size is set before AddMark runs, because AddMark scales and places the marks by it.
 */
#include "games/detective/deduction/NoteLocationIndicator.h"

#include "menus/frame/SoundItemSupport.h"

NoteLocationIndicator* NoteLocationIndicator::create(const CluedoStatementData& slot, bool big) {
    return engine::createAutoreleased<NoteLocationIndicator>(slot, big);
}

bool NoteLocationIndicator::init() {
    m_marker = SoundItemSupport::CreateSpriteOrEmpty(m_big ? kBigImage : kImage);
    const engine::Size size = m_marker->getContentSize();
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_marker->setPosition(size.width / 2, size.height / 2);
    // A slot without a name leaves the picture in its own colour.
    if (m_slot.name) {
        m_marker->setColor(m_slot.name->colour);
    }
    addChild(m_marker);
    if (m_slot.asked) {
        AddMark(kAskedImage, 0.25f);
    }
    if (m_slot.identified) {
        AddMark(kIdentifiedImage, 0.75f);
    }
    return true;
}

void NoteLocationIndicator::AddMark(const char* image, float xShare) {
    engine::Sprite* mark = SoundItemSupport::CreateSpriteOrEmpty(image);
    const engine::Size size = getContentSize();
    // As high as the marker, so the marks read on the small markers too.
    if (mark->getContentSize().height > 0) {
        mark->setScale(size.height / mark->getContentSize().height);
    }
    mark->setPosition(size.width * xShare, size.height / 2);
    addChild(mark, 1);
}
