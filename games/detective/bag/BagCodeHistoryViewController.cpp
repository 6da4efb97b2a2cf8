/*
 * Turns snapshots into rows of small slot pictures and keeps them in m_rows, newest first.
 * AddSnapshot puts one animated row at the front, while setHistory replaces them all at once; both
 * end in PlaceRows, which trims and positions the rows. The rows live as children of this node and
 * m_rows only points at them, so removing a row always means both detaching it and dropping its
 * pointer.
 */
#include "games/detective/bag/BagCodeHistoryViewController.h"

#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/render/Sprite.h"
#include "games/detective/bag/DragBagsViewController.h"
#include "menus/frame/SoundItemSupport.h"

BagCodeHistoryViewController* BagCodeHistoryViewController::create() {
    return engine::createAutoreleased<BagCodeHistoryViewController>();
}

bool BagCodeHistoryViewController::init() {
    setName("BagCodeHistoryViewController");
    setContentSize(engine::Size(300.0f, 600.0f));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

engine::Node* BagCodeHistoryViewController::CreateRow(const BagCodeSnapshot& snapshot) {
    engine::Node* row = engine::Node::create();
    for (std::size_t j = 0; j < snapshot.items.size(); ++j) {
        const BagItem& item = snapshot.items[j];
        engine::Sprite* slot = SoundItemSupport::CreateSpriteOrEmpty(item.backgroundImageName);
        const engine::Size size = slot->getContentSize();
        // Slots are drawn at a quarter of their size, so the spacing is a quarter of the width
        // too: at width 100 the centres lie at 17.5, 42.5 and 67.5.
        slot->setPosition(5.0f + size.width / 8 + static_cast<float>(j) * size.width / 4, 0.0f);
        slot->setScale(kSlotScale);
        if (item.bagData) {
            engine::Sprite* bag = SoundItemSupport::CreateSpriteOrEmpty(item.bagData->ImageName());
            // The bag is a child of the slot, so it is placed in the slot's unscaled coordinates
            // and shrinks with it, to 0.6 * 0.25 = 0.15 of its size.
            bag->setPosition(size.width / 2, size.height / 2);
            bag->setScale(DragBagsViewController::kBagInSlotScale);
            slot->addChild(bag);
        }
        row->addChild(slot);
    }
    return row;
}

void BagCodeHistoryViewController::PlaceRows() {
    // The oldest rows sit at the back, so they go first.
    while (m_rows.size() > static_cast<std::size_t>(kRows)) {
        m_rows.back()->removeFromParent();
        m_rows.pop_back();
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        float slotHeight = 0.0f;
        if (!m_rows[i]->getChildren().empty()) {
            slotHeight = m_rows[i]->getChildren().front()->getContentSize().height;
        }
        // With a height of 600 and slots 100 high, the rows lie at 540, 515, 490 and so on
        // downwards.
        m_rows[i]->setPositionY(getContentSize().height - static_cast<float>(i) * slotHeight / 4 - 60.0f);
    }
}

void BagCodeHistoryViewController::AddSnapshot(const BagCodeSnapshot& snapshot) {
    engine::Node* row = CreateRow(snapshot);
    for (engine::Node* slot : row->getChildren()) {
        // CreateRow has already set the final scale, so it is reset to zero for the growth to
        // start from.
        slot->setScale(0.0f);
        slot->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(0.6f, kSlotScale)));
    }
    addChild(row);
    m_rows.insert(m_rows.begin(), row);
    PlaceRows();
}

void BagCodeHistoryViewController::setHistory(const std::vector<BagCodeSnapshot>& history) {
    Clear();
    for (std::size_t i = 0; i < history.size() && i < static_cast<std::size_t>(kRows); ++i) {
        engine::Node* row = CreateRow(history[i]);
        addChild(row);
        m_rows.push_back(row);
    }
    PlaceRows();
}

void BagCodeHistoryViewController::Clear() {
    for (engine::Node* row : m_rows) {
        row->removeFromParent();
    }
    m_rows.clear();
}
