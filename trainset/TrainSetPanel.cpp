/*
 * Shows the train set in a framed panel that is hidden, small or large, and keeps it off the boxes
 * that others ask to be left clear. Touches, the two buttons and the M key all lead to Show, which
 * stores the look and calls Place. Place works out the preferred spot and size, then lets
 * PlaceBesideBoxes move, shrink or hide the node where boxes are in the way. The visit repeats
 * this when the boxes change, and the update hides the whole panel while there is no station.
 */
#include "trainset/TrainSetPanel.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "trainset/PanelPlacement.h"
#include "trainset/TrainSetView.h"

#include <SDL2/SDL_keycode.h>

namespace {

constexpr float kBorder = 4.0f;
constexpr float kButton = 34.0f;
const engine::Size kViewSize(320.0f, 240.0f);
// Scales of the whole frame, which is 328 by 248 units with its border: small comes to about 236
// by 179.
constexpr float kSmallScale = 0.72f;
constexpr float kLargeScale = 2.1f;
constexpr float kRightMargin = 135.0f; // the lever's slot
constexpr float kTopMargin = 175.0f;   // below the header and the hearts of the games with lives
// Beside a pop-up: this far from it, and no smaller than this, where the stations can still be told apart.
constexpr float kPopupGap = 6.0f;
constexpr float kSmallestScale = 0.3f;
const engine::Color4F kFrame(0.99f, 0.62f, 0.18f, 1.0f);
const engine::Color4F kIcon(1.0f, 1.0f, 1.0f, 1.0f);

// A round orange button with a white symbol drawn by the given function.
engine::DrawNode* ButtonFace(void (*symbol)(engine::DrawNode*), float shade) {
    // The shade darkens only the disc's fill; the rim and the symbol stay white. The symbol is
    // drawn last so that it lies on the disc.
    engine::DrawNode* face = engine::DrawNode::create();
    face->setContentSize(engine::Size(kButton, kButton));
    std::vector<engine::Vec2> disc;
    for (int i = 0; i < 24; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 24.0f;
        disc.emplace_back(kButton * 0.5f + kButton * 0.5f * std::cos(angle),
                          kButton * 0.5f + kButton * 0.5f * std::sin(angle));
    }
    face->drawPolygon(disc, engine::Color4F(kFrame.r * shade, kFrame.g * shade, kFrame.b * shade, 1.0f), 2.0f,
                      kIcon);
    symbol(face);
    return face;
}

void Cross(engine::DrawNode* face) {
    // Each bar is a thin four-sided shape whose ends are cut slantwise 3 units along both axes,
    // which makes it about 4.2 units wide.
    const float a = kButton * 0.3f;
    const float b = kButton * 0.7f;
    face->drawPolygon(
        {engine::Vec2(a, a + 3), engine::Vec2(a + 3, a), engine::Vec2(b, b - 3), engine::Vec2(b - 3, b)},
        kIcon, 0, kIcon);
    face->drawPolygon(
        {engine::Vec2(a, b - 3), engine::Vec2(a + 3, b), engine::Vec2(b, a + 3), engine::Vec2(b - 3, a)},
        kIcon, 0, kIcon);
}

void Map(engine::DrawNode* face) {
    // A small oval of track.
    std::vector<engine::Vec2> oval;
    for (int i = 0; i < 20; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 20.0f;
        oval.emplace_back(kButton * 0.5f + kButton * 0.3f * std::cos(angle),
                          kButton * 0.5f + kButton * 0.18f * std::sin(angle));
    }
    // The fill is fully transparent, so only the white ring shows and the button's orange stays
    // visible inside it.
    face->drawPolygon(oval, engine::Color4F(0, 0, 0, 0), 3.0f, kIcon);
}

// Returns the menu, not the item. The menu stays at zero, so callers place the button by moving
// its first child, in the coordinates of the menu's parent.
engine::Node* Button(const char* name, void (*symbol)(engine::DrawNode*),
                     const std::function<void()>& pressed) {
    // The second face, a fifth darker, is for the pressed state. The callback keeps its own copy
    // of the function, because the reference passed in may be gone by the time of a press.
    auto* item = engine::MenuItemSprite::create(ButtonFace(symbol, 1.0f), ButtonFace(symbol, 0.8f),
                                                [pressed](engine::Ref*) { pressed(); });
    item->setName(name);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2::ZERO);
    return menu;
}

} // namespace

TrainSetPanel* TrainSetPanel::create(TrainSetView::StationSource source, KeepClear keepClear) {
    return engine::createAutoreleased<TrainSetPanel>(std::move(source), std::move(keepClear));
}

bool TrainSetPanel::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setName("trainset");
    m_frame = engine::Node::create();
    m_frame->setName("trainset_panel");
    m_frame->setContentSize(engine::Size(kViewSize.width + 2 * kBorder, kViewSize.height + 2 * kBorder));
    // Place sets the frame by its centre, and scaling then leaves that centre where it is.
    m_frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The border as four bands, so the view's ground is not drawn over a filled frame.
    engine::DrawNode* border = engine::DrawNode::create();
    const float w = m_frame->getContentSize().width;
    const float h = m_frame->getContentSize().height;
    border->drawSolidRect(engine::Vec2::ZERO, engine::Vec2(w, kBorder), kFrame);
    border->drawSolidRect(engine::Vec2(0, h - kBorder), engine::Vec2(w, h), kFrame);
    border->drawSolidRect(engine::Vec2(0, kBorder), engine::Vec2(kBorder, h - kBorder), kFrame);
    border->drawSolidRect(engine::Vec2(w - kBorder, kBorder), engine::Vec2(w, h - kBorder), kFrame);
    m_frame->addChild(border);
    m_view = TrainSetView::create(m_source, kViewSize);
    m_view->setPosition(engine::Vec2(kBorder, kBorder));
    m_frame->addChild(m_view);
    addChild(m_frame);

    // A child of the frame, so it moves, scales and disappears with it.
    m_hideButton = Button("trainset_hide", Cross, [this] { Show(Look::Hidden); });
    m_frame->addChild(m_hideButton);
    // Half a button in from both edges, so that the disc touches the frame's upper right corner:
    // its centre is at 311, 231.
    m_hideButton->getChildren().front()->setPosition(engine::Vec2(
        m_frame->getContentSize().width - kButton * 0.5f, m_frame->getContentSize().height - kButton * 0.5f));
    // A child of the panel rather than of the frame, as it has to be seen while the frame is
    // hidden.
    m_showButton = Button("trainset_show", Map, [this] { Show(Look::Small); });
    addChild(m_showButton);

    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
        // Returning false leaves the touch to others. The station is asked for again here because
        // visibility follows it only at the next update.
        if (m_look == Look::Hidden || !isVisible() || m_source() == nullptr) {
            return false;
        }
        // In the frame's own units the test is the same at every scale, against 328 by 248.
        const engine::Vec2 local = m_frame->convertToNodeSpace(t->getLocation());
        const engine::Size size = m_frame->getContentSize();
        return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    };
    // Only a touch that began on the frame gets here; where the finger lifts makes no difference.
    touch->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        Show(m_look == Look::Small ? Look::Large : Look::Small);
    };
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(touch, m_frame);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int keyCode, engine::Event*) {
        if (keyCode == SDLK_m) {
            NextLook();
        }
    };
    events->addEventListenerWithSceneGraphPriority(keys, this);
    // Comes after the frame, the view and both buttons are made, since Place uses them all.
    Show(Look::Small);
    scheduleUpdate();
    return true;
}

void TrainSetPanel::update(float) {
    // Asked every frame, so the panel comes and goes with the station while its look is kept.
    setVisible(m_source() != nullptr);
}

void TrainSetPanel::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    // Here rather than in the update: a pop-up opened by a later update of the same frame is left clear
    // in the frame that first shows it.
    std::vector<engine::Rect> keepClear = m_keepClear ? m_keepClear() : std::vector<engine::Rect>();
    // Placing is worked out again only when the boxes differ from the last ones. They are stored
    // first because PlaceBesideBoxes reads them from the member, and the children are visited
    // afterwards so that they are drawn in their new place.
    if (!(keepClear == m_keptClear)) {
        m_keptClear = std::move(keepClear);
        Place();
    }
    engine::Node::visit(renderer, parentToWorld);
}

// The frame and the show button are never shown together, so the first visible one is the answer;
// if neither is, the box is zero. The whole tree counts because the button is hidden through its
// menu, not through the item itself.
engine::Rect TrainSetPanel::GetShownBox() const {
    for (engine::Node* node : {m_frame, m_showButton->getChildren().front()}) {
        if (node->isVisibleInTree()) {
            return node->getWorldBoundingBox();
        }
    }
    return engine::Rect::ZERO;
}

void TrainSetPanel::NextLook() {
    // Small, large, hidden, then small again.
    Show(m_look == Look::Small ? Look::Large : m_look == Look::Large ? Look::Hidden : Look::Small);
}

void TrainSetPanel::Show(Look look) {
    m_look = look;
    Place();
}

void TrainSetPanel::Place() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size frame = m_frame->getContentSize();
    // Set before the fitting, which passes over a hidden frame. A frame that was hidden for want
    // of room thus gets another try at each call.
    m_frame->setVisible(m_look != Look::Hidden);
    m_showButton->setVisible(m_look == Look::Hidden);
    // Small: the upper right of the windscreen, left of the lever; large: the middle of the screen.
    if (m_look == Look::Large) {
        // The scale is capped so that the frame takes at most 80 percent of the visible height: at
        // 600 units that is 480 / 248, about 1.94 instead of 2.1.
        PlaceBesideBoxes(m_frame,
                         engine::Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.52f),
                         std::min(kLargeScale, visible.height * 0.8f / frame.height));
    } else {
        // Used for the hidden look too. Half the scaled frame is taken off along with the margins,
        // so the margins are measured to its right and upper edges and not to its centre.
        PlaceBesideBoxes(
            m_frame,
            engine::Vec2(origin.x + visible.width - frame.width * kSmallScale * 0.5f - kRightMargin,
                         origin.y + visible.height - frame.height * kSmallScale * 0.5f - kTopMargin),
            kSmallScale);
    }
    PlaceBesideBoxes(m_showButton->getChildren().front(),
                     engine::Vec2(origin.x + visible.width - kButton - kRightMargin,
                                  origin.y + visible.height - kButton - kTopMargin),
                     1.0f);
    // Last, because the fitting may have shrunk the frame. The product is the scale at which the
    // view's letters appear within the panel.
    m_view->ShowLettersAtScale(m_frame->getScale() * m_view->getScale());
}

void TrainSetPanel::PlaceBesideBoxes(engine::Node* node, engine::Vec2 centre, float scale) {
    // The frame and the button's menu item are both placed by their centre.
    node->setScale(scale);
    // The preferred place is set first and stays if there are no boxes to avoid, so a node goes
    // back to it once they are gone.
    node->setPosition(centre);
    if (m_keptClear.empty() || !node->isVisible()) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Anywhere left of the lever's slot.
    const PanelPlacement placement(
        engine::Rect(origin.x, origin.y, visible.width - kRightMargin, visible.height), m_keptClear,
        kPopupGap);
    // The lower limit must not exceed the wanted scale, which on a very low screen can itself fall
    // under 0.3.
    const PanelPlacement::Fit fit =
        placement.Place(node->getContentSize(), scale, std::min(scale, kSmallestScale), centre);
    // With no room even at the smallest scale, the node is hidden rather than laid over a box.
    node->setVisible(fit.fits);
    if (fit.fits) {
        node->setScale(fit.scale);
        node->setPosition(fit.centre);
    }
}
