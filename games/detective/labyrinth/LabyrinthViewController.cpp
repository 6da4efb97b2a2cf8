/*
 * Shows the maze and moves the piece through it by finger, keys or controller until it leaves on
 * the right. SetLabyrinth() loads a picture and keeps its pixels, which IsWall() reads to tell
 * walls from passages. Touch moves and update() both end in MovePieceTo(), which checks the way,
 * slides along walls and reports the escape to the condition. m_following means a finger is down
 * on the piece, m_dragging that the piece may go straight to it; following without dragging makes
 * update() chase the finger. setVisible() resets all input and blocks the drive keys while the
 * maze is shown.
 */
#include "games/detective/labyrinth/LabyrinthViewController.h"

#include "app/state/GOD.h"
#include "driving/widgets/TimerView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/InputMapper.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "games/detective/labyrinth/DrivingLabyrinthCondition.h"
#include "menus/frame/SoundItemSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// The smallest step per frame on an axis while chasing the finger, and also the distance from
// which the piece lands on it.
constexpr float kChaseStep = 5.0f;

// Walls are nearly black and nearly opaque: 50, 50, 50 with alpha 230 is a wall, but the same
// colour with alpha 229 is a passage.
bool IsWallPixel(const std::uint8_t* rgba) {
    return rgba[0] <= 50 && rgba[1] <= 50 && rgba[2] <= 50 && rgba[3] > 229;
}

} // namespace

LabyrinthViewController* LabyrinthViewController::create(DrivingLabyrinthCondition* condition) {
    return engine::createAutoreleased<LabyrinthViewController>(condition);
}

LabyrinthViewController::~LabyrinthViewController() {
    // The flag is global and would outlive the view, leaving the drive keys blocked.
    if (isVisible()) {
        GOD::Instance()->inputBlocked = false;
    }
}

bool LabyrinthViewController::init() {
    setName("LabyrinthViewController");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    m_city = SoundItemSupport::CreateSpriteOrEmpty("");
    addChild(m_city, 0);
    engine::DrawNode* panel = engine::DrawNode::create();
    const engine::Vec2 corners[] = {
        {0, 0}, {visible.width, 0}, {visible.width, visible.height}, {0, visible.height}};
    panel->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, 0.7f), 3.0f,
                       engine::Color4F(0.2f, 0.2f, 0.2f, 1));
    addChild(panel, 1);
    m_maze = SoundItemSupport::CreateSpriteOrEmpty("");
    m_maze->setName("maze");
    addChild(m_maze, 2);
    m_tom = SoundItemSupport::CreateSpriteOrEmpty(kTomImage);
    m_tom->setAnchorPoint(engine::Vec2(0, 0.5f));
    addChild(m_tom, 3);
    m_anna = SoundItemSupport::CreateSpriteOrEmpty(kAnnaImage);
    m_anna->setAnchorPoint(engine::Vec2(0, 0.5f));
    addChild(m_anna, 3);
    m_enemy = SoundItemSupport::CreateSpriteOrEmpty("");
    // An anchor beyond the picture leaves its right edge half a width short of the position. At
    // half the margin's width the thief thus stands in the middle of the right margin.
    m_enemy->setAnchorPoint(engine::Vec2(1.5f, 0.5f));
    addChild(m_enemy, 3);
    m_piece = SoundItemSupport::CreateSpriteOrEmpty(kPieceImage);
    m_piece->setName("maze_piece");
    addChild(m_piece, 5);
    m_timer = TimerView::create();
    addChild(m_timer, 6);
    // Needs all the sprites and the timer above, since Layout() and ResetPiece() place them.
    SetLabyrinth(kFirstMaze);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](int keyCode, engine::Event*) { KeyChanged(keyCode, true); };
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { KeyChanged(keyCode, false); };
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(touches, this);
    events->addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    // Calls the base directly, because the override would also write the global input flag while
    // the scene is still being built.
    engine::Sprite::setVisible(false);
    return true;
}

void LabyrinthViewController::setVisible(bool visible) {
    engine::Sprite::setVisible(visible);
    // The drive keys must not move the hidden lever while the arrows steer the piece.
    GOD::Instance()->inputBlocked = visible;
    // Cleared on showing as well as on hiding, so that a key or finger held across the change
    // cannot go on moving the piece.
    m_keysDown.clear();
    m_dragging = false;
    m_following = false;
    m_touchId = -1;
}

// Size 1 and number 3 give "DS3Labyrinth_medium_3.png"; a size outside 0 to 2 falls back to the
// easy mazes.
std::string LabyrinthViewController::MazeFileName(int size, int number) {
    static const char* const kStems[] = {"DS3Labyrinth_easy_", "DS3Labyrinth_medium_", "DS3Labyrinth_hard_"};
    const int stem = size >= 0 && size <= 2 ? size : 0;
    return std::string(kStems[stem]) + std::to_string(number) + ".png";
}

bool LabyrinthViewController::InitializeData() {
    // The remainder gives numbers from 0 to kMazesPerSize - 1, so the picture files must be
    // numbered from 0.
    return SetLabyrinth(MazeFileName(m_size, static_cast<int>(lrand48() % kMazesPerSize)));
}

// Starts a new maze and clears the solved flag, which otherwise stops all movement. On failure it
// returns false with no pixels kept, the previous picture stays on the sprite, and IsWall() finds
// no walls.
bool LabyrinthViewController::SetLabyrinth(const std::string& file) {
    m_mazeFile = file;
    m_solved = false;
    m_pixels.clear();
    m_pixelWidth = 0;
    m_pixelHeight = 0;
    engine::Texture* texture = engine::TextureCache::getInstance().addImage(file);
    if (texture != nullptr) {
        m_pixels = texture->getPixelData();
        m_pixelWidth = texture->getPixelWidth();
        m_pixelHeight = texture->getPixelHeight();
    }
    // IsWall() indexes four bytes per pixel from the width and height, so the buffer has to match
    // them exactly.
    const bool readable = texture != nullptr && m_pixelWidth > 0 &&
                          m_pixels.size() == static_cast<std::size_t>(m_pixelWidth) * m_pixelHeight * 4;
    if (!readable) {
        std::cerr << "labyrinth: the maze picture \"" << file << "\" cannot be read" << std::endl;
        m_pixels.clear();
        return false;
    }
    m_maze->setTexture(texture);
    // Measures the maze sprite, so the new texture must be set before.
    Layout();
    ResetPiece();
    return true;
}

void LabyrinthViewController::Layout() {
    const engine::Size view = getContentSize();
    const engine::Size maze = m_maze->getContentSize();
    // The maze fills the view's height and leaves equal margins at the sides: a 600 x 600 picture
    // in a 1000 x 750 view is scaled by 1.25 to 750 wide, with margins of 125.
    m_scale = maze.height > 0 ? view.height / maze.height : 1.0f;
    m_maze->setScale(m_scale);
    m_maze->setPosition(view.width / 2, view.height / 2);
    m_margin = (view.width - maze.width * m_scale) / 2;

    // Tom gets half the margin, cut to a whole number (62 for a margin of 125). Anna shares his
    // scale and starts where he ends.
    const float figureWidth = std::trunc(m_margin / 2);
    const float tomWidth = m_tom->getContentSize().width;
    const float figureScale = tomWidth > 0 ? figureWidth / tomWidth : 1.0f;
    m_tom->setScale(figureScale);
    m_tom->setPosition(0, view.height / 2);
    m_anna->setScale(figureScale);
    m_anna->setPosition(tomWidth * figureScale, view.height / 2);
    if (m_enemy->getContentSize().width > 0) {
        m_enemy->setScale(m_margin / 2 / m_enemy->getContentSize().width);
    }
    m_enemy->setPosition(view.width, view.height / 2);
    const engine::Size timer = m_timer->getContentSize();
    m_timer->setPosition(20 + timer.width / 2, view.height - timer.height);
    // Tied to the maze's scale, so that the piece keeps its size relative to the passages on every
    // screen.
    m_piece->setScale(0.6f * m_scale);
}

void LabyrinthViewController::ResetPiece() {
    m_piece->setPosition(1.5f * m_piece->getContentSize().width, getContentSize().height / 2);
    // With the finger on the piece itself, update() has nothing to chase.
    m_finger = m_piece->getPosition();
    m_dragging = false;
    m_following = false;
}

void LabyrinthViewController::SetBackgroundCity(const std::string& image) {
    // An empty name or a picture that cannot be set leaves the present city as it is.
    if (image.empty() || !m_city->setTexture(image)) {
        return;
    }
    const engine::Size view = getContentSize();
    if (m_city->getContentSize().width > 0) {
        m_city->setScale(view.width / m_city->getContentSize().width);
    }
    m_city->setPosition(view.width / 2, view.height / 2);
}

void LabyrinthViewController::SetEnemyImageName(const std::string& image) {
    if (!image.empty() && m_enemy->setTexture(image)) {
        // The thief's scale depends on the width of his picture, so a new one needs a new layout.
        Layout();
    }
}

void LabyrinthViewController::SetPlayerTimeLeft(float seconds) {
    m_timer->setTime(std::max(seconds, 0.0f));
}

float LabyrinthViewController::GetMazeRightEdge() const {
    return m_margin + m_maze->getContentSize().width * m_scale;
}

float LabyrinthViewController::PieceHalfWidth() const {
    return m_piece->getContentSize().width * m_piece->getScaleX() / 2;
}

// Maps a point of the view to a pixel of the picture. With a margin of 100, a scale of 2 and k =
// 2, x = 300 gives column 100 and pixel 200. Points outside the picture are free, which lets the
// piece start in the left margin and leave on the right.
bool LabyrinthViewController::IsWall(float x, float y) const {
    const float mazeWidth = m_maze->getContentSize().width;
    if (m_pixels.empty() || mazeWidth <= 0) {
        return false;
    }
    const auto column = static_cast<int>(std::trunc((x - m_margin) / m_scale));
    // View y grows upwards while the picture's rows count from the top, hence the flip.
    const auto row = static_cast<int>(std::trunc((getContentSize().height - y) / m_scale));
    if (column <= 0 || row <= 0) {
        return false;
    }
    // The sprite's content size may differ from the texture's size in pixels; k converts one to
    // the other.
    const float k = static_cast<float>(m_pixelWidth) / mazeWidth;
    const auto px = static_cast<int>(std::trunc(static_cast<float>(column) * k));
    const auto py = static_cast<int>(std::trunc(k * static_cast<float>(row)));
    if (px < 0 || py < 0 || px >= m_pixelWidth || py >= m_pixelHeight) {
        return false;
    }
    return IsWallPixel(&m_pixels[(static_cast<std::size_t>(py) * m_pixelWidth + px) * 4]);
}

// Tests the path of the piece's centre, so that a distant target cannot carry it across a wall.
// From (10, 20) to (14, 28) the slope is 2 and the points tested have y = 20, 22, 24, 26 and 28.
bool LabyrinthViewController::IsLineBlocked(const engine::Vec2& from, const engine::Vec2& to) const {
    if (from.x != to.x) {
        // Ordering the ends lets the loop count upwards whichever way the piece moves.
        const engine::Vec2& left = to.x > from.x ? from : to;
        const engine::Vec2& right = to.x > from.x ? to : from;
        const float slope = (right.y - left.y) / (right.x - left.x);
        for (float x = std::trunc(left.x); x <= right.x; x += 1.0f) {
            if (IsWall(x, std::trunc(left.y + slope * (x - left.x)))) {
                return true;
            }
        }
        return false;
    }
    // A vertical path has no slope to divide by, so it is walked along y; equal end points also
    // come here.
    for (float y = std::trunc(std::min(from.y, to.y)); y <= std::max(from.y, to.y); y += 1.0f) {
        if (IsWall(from.x, y)) {
            return true;
        }
    }
    return false;
}

// Tests a grid of points one unit apart, both borders included; the limits may come in either
// order.
bool LabyrinthViewController::AnyWallIn(float x0, float x1, float y0, float y1) const {
    for (float x = std::min(x0, x1); x <= std::max(x0, x1); x += 1.0f) {
        for (float y = std::min(y0, y1); y <= std::max(y0, y1); y += 1.0f) {
            if (IsWall(x, y)) {
                return true;
            }
        }
    }
    return false;
}

// The piece counts as a square around its centre, with its scaled width as the side.
bool LabyrinthViewController::Collides(const engine::Vec2& target) const {
    const float h = PieceHalfWidth();
    return AnyWallIn(target.x - h, target.x + h, target.y - h, target.y + h);
}

// Tests the strip swept by a sideways move at the present height. With h = 10 and the piece at x =
// 100, a target of 105 tests 110 to 115, and a target of 95 tests 85 to 110.
bool LabyrinthViewController::IsHorizontallyBlocked(const engine::Vec2& target) const {
    const float h = PieceHalfWidth();
    const engine::Vec2 piece = m_piece->getPosition();
    const float from = target.x >= piece.x ? piece.x + h : target.x - h;
    const float to = target.x >= piece.x ? target.x + h : piece.x + h;
    // Trimming 4 units at the top and bottom keeps a wall that the piece merely brushes from
    // stopping the slide.
    return AnyWallIn(from, to, piece.y - h + 4, piece.y + h - 4);
}

// The same test for a move up or down, at the present x and with the sides trimmed.
bool LabyrinthViewController::IsVerticallyBlocked(const engine::Vec2& target) const {
    const float h = PieceHalfWidth();
    const engine::Vec2 piece = m_piece->getPosition();
    const float from = target.y >= piece.y ? piece.y + h : target.y - h;
    const float to = target.y >= piece.y ? target.y + h : piece.y + h;
    return AnyWallIn(piece.x - h + 4, piece.x + h - 4, from, to);
}

// Every move of the piece by finger or key goes through here. A wall on the centre's path cancels
// the move; a wall touching only the square at the target leaves a slide along one axis.
void LabyrinthViewController::MovePieceTo(const engine::Vec2& target) {
    if (m_solved || IsLineBlocked(m_piece->getPosition(), target)) {
        return;
    }
    if (Collides(target)) {
        // Slide along the wall on the axis that is free.
        if (!IsHorizontallyBlocked(target)) {
            m_piece->setPositionX(target.x);
        }
        // Reads the piece's position again, so after a sideways slide the vertical move is tested
        // at the new x.
        if (!IsVerticallyBlocked(target)) {
            m_piece->setPositionY(target.y);
        }
    } else {
        m_piece->setPosition(target);
    }
    if (m_piece->getPositionX() > GetMazeRightEdge()) {
        // Set before the callback, so that any further move is ignored until SetLabyrinth() clears
        // it and the escape is reported once per maze.
        m_solved = true;
        m_dragging = false;
        m_following = false;
        if (m_condition != nullptr) {
            m_condition->closeLabyrinthViewControllerSuccessfully(true);
        }
    }
}

bool LabyrinthViewController::onTouchBegan(engine::Touch* touch) {
    if (!isVisible() || m_solved) {
        return false;
    }
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // The grab area reaches one piece width beyond the piece on each side: a piece 30 wide can be
    // caught within 90, which helps small fingers.
    engine::Rect grab = m_piece->getBoundingBox();
    const float width = grab.size.width;
    grab.origin.x -= width;
    grab.origin.y -= width;
    grab.size.width += 2 * width;
    grab.size.height += 2 * width;
    if (!grab.containsPoint(point)) {
        return false;
    }
    m_touchId = touch->getId();
    m_finger = point;
    m_dragging = true;
    m_following = true;
    return true;
}

void LabyrinthViewController::onTouchMoved(engine::Touch* touch) {
    if (touch->getId() != m_touchId || m_solved) {
        return;
    }
    const float pieceHeight = m_piece->getContentSize().height * m_piece->getScaleY();
    engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Only y is kept inside the view; x stays free, because the piece must be able to pass the
    // maze's right edge.
    point.y = std::min(std::max(point.y, pieceHeight), getContentSize().height - pieceHeight);
    m_finger = point;
    if (!m_dragging) {
        return;
    }
    const engine::Vec2 piece = m_piece->getPosition();
    const float width = 2 * PieceHalfWidth();
    // Measured before the move, which changes the piece's position.
    const bool far = std::fabs(point.x - piece.x) > width || std::fabs(point.y - piece.y) > width;
    MovePieceTo(point);
    if (far) {
        // The finger ran ahead: the piece chases it frame by frame instead of jumping.
        m_dragging = false;
    }
}

// Other fingers are ignored. Lifting the followed one ends the chase at once, even if the piece
// has not reached it.
void LabyrinthViewController::onTouchEnded(engine::Touch* touch) {
    if (touch->getId() == m_touchId) {
        m_following = false;
        m_touchId = -1;
    }
}

// Nothing is recorded while hidden; a release missed that way does no harm, as setVisible()
// empties the set.
void LabyrinthViewController::KeyChanged(int keyCode, bool down) {
    if (!isVisible()) {
        return;
    }
    if (down) {
        m_keysDown.insert(keyCode);
    } else {
        m_keysDown.erase(keyCode);
    }
}

// Opposite keys cancel each other, and two keys on different axes give a diagonal.
engine::Vec2 LabyrinthViewController::KeyDirection() const {
    using engine::InputMapper;
    const auto held = [this](std::initializer_list<int> codes) {
        return std::any_of(codes.begin(), codes.end(),
                           [this](int code) { return m_keysDown.count(code) != 0; });
    };
    engine::Vec2 direction;
    if (held({SDLK_LEFT, SDLK_a, InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_LEFT)})) {
        direction.x -= 1;
    }
    if (held({SDLK_RIGHT, SDLK_d, InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)})) {
        direction.x += 1;
    }
    if (held({SDLK_UP, SDLK_w, InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_UP)})) {
        direction.y += 1;
    }
    if (held({SDLK_DOWN, SDLK_s, InputMapper::controllerButtonKeyCode(SDL_CONTROLLER_BUTTON_DPAD_DOWN)})) {
        direction.y -= 1;
    }
    return direction;
}

void LabyrinthViewController::update(float) {
    if (!isVisible() || m_solved) {
        return;
    }
    // Held keys go before the finger, and a diagonal moves the full kKeyStep on both axes.
    const engine::Vec2 keys = KeyDirection();
    if (keys.x != 0 || keys.y != 0) {
        const engine::Vec2 piece = m_piece->getPosition();
        MovePieceTo(engine::Vec2(piece.x + keys.x * kKeyStep, piece.y + keys.y * kKeyStep));
        return;
    }
    const engine::Vec2 piece = m_piece->getPosition();
    // No chase without a finger down, while touch moves place the piece directly, or once it has
    // arrived.
    if (!m_following || m_dragging || (piece.x == m_finger.x && piece.y == m_finger.y)) {
        return;
    }
    // Covers a fifth of the distance per frame, but at least kChaseStep: 100 away moves 20, 12
    // away moves 5, and 5 or less lands exactly.
    const auto approach = [](float from, float to) {
        const float distance = to - from;
        if (std::fabs(distance) <= kChaseStep) {
            return to;
        }
        const float stepSize = std::max(std::fabs(distance) / 5, kChaseStep);
        return from + (distance > 0 ? stepSize : -stepSize);
    };
    const engine::Vec2 next(approach(piece.x, m_finger.x), approach(piece.y, m_finger.y));
    // Close enough to the finger, so the next touch move may place the piece directly again.
    if (std::fabs(next.y - m_finger.y) <= 3 && std::fabs(next.x - m_finger.x) < 4) {
        m_dragging = true;
    }
    MovePieceTo(next);
}
