/*
 * Sends touches through the event dispatcher to a menu and watches who receives them. The fixture
 * stacks a layer that claims every touch, a container, the menu and one item, with a counter for
 * item activations and one for touches that reach the layer. A touch on a usable item raises the
 * first counter and is swallowed; any other falls through to the second. Later tests replace the
 * menu's children to check overlap and layout, where positions are relative to the menu's origin
 * in the screen centre.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <functional>

using namespace engine;

namespace {

Node* image(float w, float h) {
    Node* node = Node::create();
    node->setContentSize({w, h});
    return node;
}

// A layer that swallows every touch, a menu on it and one 100 x 50 item at the screen centre.
class MenuTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scene* scene = showScene();
        m_layer = Layer::create();
        scene->addChild(m_layer);
        auto* swallowAll = EventListenerTouchOneByOne::create();
        swallowAll->setSwallowTouches(true);
        swallowAll->onTouchBegan = [this](Touch*, Event*) {
            ++m_layerTouches;
            return true;
        };
        // The listener's place in the touch order comes from the layer's place in the scene graph.
        // The menu lies deeper in the same branch and is asked first, so the layer gets what the
        // menu declines.
        dispatcher()->addEventListenerWithSceneGraphPriority(swallowAll, m_layer);
        m_container = Node::create();
        m_layer->addChild(m_container);
        m_normal = image(100, 50);
        m_selected = image(100, 50);
        // The callback captures this and not the item, because m_item is still unset while create
        // runs. It is read when the callback fires, after the assignment.
        m_item = MenuItemSprite::create(m_normal, m_selected, [this](Ref* sender) {
            EXPECT_EQ(sender, m_item);
            ++m_activations;
        });
        m_menu = Menu::create(m_item);
        m_container->addChild(m_menu);
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    // A press and release at one point with the same touch id, so the dispatcher treats them as
    // one gesture. No move is sent in between.
    void tap(const Vec2& point) {
        dispatcher()->dispatchTouchBegan(0, point);
        dispatcher()->dispatchTouchEnded(0, point);
    }

public:
    // Public because the prepare functions in the hit cases reach these through a MenuTest
    // reference. A test body is a class derived from the fixture, and protected members can't be
    // reached through a reference to the base.
    Layer* m_layer = nullptr;
    Node* m_container = nullptr;
    Menu* m_menu = nullptr;
    MenuItemSprite* m_item = nullptr;
    Node* m_normal = nullptr;
    Node* m_selected = nullptr;
    int m_activations = 0;
    int m_layerTouches = 0;
};

// One row of the hit table: prepare changes the fixture before the tap at point, and activates
// tells whether the item or the layer should get it.
struct HitCase {
    const char* name;
    std::function<void(MenuTest&)> prepare;
    Vec2 point;
    bool activates;
};

TEST_F(MenuTest, OnlyVisibleEnabledTouchableItemsTakeTheTouch) {
    const Vec2 centre(512, 384);
    // The unscaled item covers x 462 to 562 and y 359 to 409. The edge case taps its lower left
    // corner, which counts as inside, while 570 is 8 beyond the right side. At scale 2 the item
    // covers x 412 to 612 and y 334 to 434, so (600, 400) hits. Mirroring about the centre leaves
    // the covered area unchanged.
    const HitCase cases[] = {
        {"plain tap", [](MenuTest&) {}, centre, true},
        {"tap on the edge", [](MenuTest&) {}, {462, 359}, true},
        {"tap beside the item", [](MenuTest&) {}, {570, 384}, false},
        {"hidden item", [](MenuTest& t) { t.m_item->setVisible(false); }, centre, false},
        {"hidden menu", [](MenuTest& t) { t.m_menu->setVisible(false); }, centre, false},
        {"hidden ancestor", [](MenuTest& t) { t.m_container->setVisible(false); }, centre, false},
        {"disabled item", [](MenuTest& t) { t.m_item->setEnabled(false); }, centre, false},
        {"disabled menu", [](MenuTest& t) { t.m_menu->setEnabled(false); }, centre, false},
        {"item scaled to nothing", [](MenuTest& t) { t.m_item->setScale(0.0f); }, centre, false},
        {"item flattened on one axis", [](MenuTest& t) { t.m_item->setScaleY(0.0f); }, centre, false},
        {"scaled-up item reaches further", [](MenuTest& t) { t.m_item->setScale(2.0f); }, {600, 400}, true},
        {"mirrored item still hits", [](MenuTest& t) { t.m_item->setScaleX(-1.0f); }, {470, 384}, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(*this);
        m_activations = 0;
        m_layerTouches = 0;
        tap(c.point);
        EXPECT_EQ(m_activations, c.activates ? 1 : 0);
        EXPECT_EQ(m_layerTouches, c.activates ? 0 : 1) << "a hit is swallowed, a miss falls through";
        // All cases run on the same fixture, so whatever prepare may have changed is put back
        // before the next one. A new case that changes something else needs its own reset here.
        m_item->setVisible(true);
        m_menu->setVisible(true);
        m_container->setVisible(true);
        m_item->setEnabled(true);
        m_menu->setEnabled(true);
        m_item->setScale(1.0f);
    }
}

TEST_F(MenuTest, TheSelectedImageShowsWhilePressed) {
    EXPECT_TRUE(m_normal->isVisible());
    EXPECT_FALSE(m_selected->isVisible());
    dispatcher()->dispatchTouchBegan(0, {512, 384});
    EXPECT_TRUE(m_item->isSelected());
    EXPECT_FALSE(m_normal->isVisible());
    EXPECT_TRUE(m_selected->isVisible());
    dispatcher()->dispatchTouchEnded(0, {512, 384});
    EXPECT_TRUE(m_normal->isVisible());
    EXPECT_FALSE(m_selected->isVisible());
    EXPECT_EQ(m_activations, 1);
}

TEST_F(MenuTest, SlidingOffTheItemCancelsItAndSlidingBackSelectsAgain) {
    dispatcher()->dispatchTouchBegan(0, {512, 384});
    // 700 lies right of the item's edge at 562, so the item loses its selection while the finger
    // is still down. The release there must not activate it.
    dispatcher()->dispatchTouchMoved(0, {700, 384});
    EXPECT_FALSE(m_item->isSelected());
    dispatcher()->dispatchTouchEnded(0, {700, 384});
    EXPECT_EQ(m_activations, 0);

    dispatcher()->dispatchTouchBegan(0, {512, 384});
    dispatcher()->dispatchTouchMoved(0, {700, 384});
    // The menu keeps following the touch after it has left the item, so coming back to (520, 390)
    // selects it again and the release counts.
    dispatcher()->dispatchTouchMoved(0, {520, 390});
    EXPECT_TRUE(m_item->isSelected());
    dispatcher()->dispatchTouchEnded(0, {520, 390});
    EXPECT_EQ(m_activations, 1);
}

TEST_F(MenuTest, ACancelledTouchDoesNotActivate) {
    dispatcher()->dispatchTouchBegan(0, {512, 384});
    dispatcher()->dispatchTouchCancelled(0, {512, 384});
    EXPECT_EQ(m_activations, 0);
    EXPECT_FALSE(m_item->isSelected());
}

TEST_F(MenuTest, ACallbackMayRebuildTheMenu) {
    m_item->setCallback([this](Ref*) {
        // This removes the very item whose callback is running, so the menu must not depend on
        // that item still being its child once the callback returns.
        m_menu->removeAllChildren();
        m_menu->addChild(MenuItemSprite::create(image(10, 10), nullptr, nullptr));
        ++m_activations;
    });
    tap({512, 384});
    EXPECT_EQ(m_activations, 1);
    EXPECT_EQ(m_menu->getChildrenCount(), 1u);
    // Runs on after the rebuild, so that work left over from the removed item would show up here.
    step();
}

TEST_F(MenuTest, TheFrontItemWinsWhereItemsOverlap) {
    int back = 0;
    int front = 0;
    m_menu->removeAllChildren();
    auto* lower = MenuItemSprite::create(image(100, 100), nullptr, [&back](Ref*) { ++back; });
    auto* upper = MenuItemSprite::create(image(100, 100), nullptr, [&front](Ref*) { ++front; });
    // The upper item is added first but with the higher z order. If the order of adding decided,
    // the lower one would win. Both lie at the menu's origin and overlap completely.
    m_menu->addChild(upper, 1);
    m_menu->addChild(lower, 0);
    tap({512, 384});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(MenuTest, TheMenuOriginIsTheCentreOfTheVisibleArea) {
    EXPECT_EQ(m_menu->getPosition(), Vec2(512, 384));
    EXPECT_EQ(m_menu->getContentSize(), director()->getVisibleSize());
    // The menu is as large as the visible area, yet its local zero is the screen centre and not a
    // corner. Items without a position of their own therefore appear in the middle, which the taps
    // at (512, 384) rely on.
    EXPECT_EQ(m_menu->convertToWorldSpace(Vec2::ZERO), Vec2(512, 384));
}

TEST_F(MenuTest, RowsAndColumnsCountScaledSizes) {
    m_menu->removeAllChildren();
    MenuItemSprite* a = MenuItemSprite::create(image(100, 40), nullptr, nullptr);
    MenuItemSprite* b = MenuItemSprite::create(image(50, 40), nullptr, nullptr);
    MenuItemSprite* c = MenuItemSprite::create(image(100, 20), nullptr, nullptr);
    b->setScale(2.0f);
    m_menu->addChild(a);
    m_menu->addChild(b);
    m_menu->addChild(c);

    // Scaled, b is 100 wide, so the row is 100 + 10 + 100 + 10 + 100 = 320 wide and starts at
    // -160. The centres follow at -110, 0 and 110.
    m_menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Vec2(-110, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(110, 0));

    // Heights 40, 80 (scaled) and 20 with 10 between: 160 high, first item on top.
    m_menu->alignItemsVerticallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Vec2(0, 60));
    EXPECT_EQ(b->getPosition(), Vec2(0, -10));
    EXPECT_EQ(c->getPosition(), Vec2(0, -70));

    // Two rows: [a, b] 80 high, [c] 20 high, 10 apart -> block 110 high.
    m_menu->alignItemsInColumns({2, 1}, 10);
    // A row of n items divides the visible width into n + 1 parts. Two items stand at one and two
    // thirds, a single one in the middle, which is x 0. Vertically the block starts at 55: the
    // first row's centre is 55 - 40 = 15, the second's is 55 - 80 - 10 - 10 = -45.
    const float third = 1024.0f / 3.0f;
    EXPECT_FLOAT_EQ(a->getPositionX(), -512 + third);
    EXPECT_FLOAT_EQ(b->getPositionX(), -512 + 2 * third);
    EXPECT_FLOAT_EQ(a->getPositionY(), 15);
    EXPECT_FLOAT_EQ(c->getPositionX(), 0);
    EXPECT_FLOAT_EQ(c->getPositionY(), -45);
}

} // namespace
