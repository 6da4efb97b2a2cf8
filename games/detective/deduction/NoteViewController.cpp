/*
 * Builds a notepad with two pages, one visible at a time, and slides it in and out. SetNotes and
 * SetCluedoLevelData each empty their page's node and fill it again, so they can be called
 * repeatedly, whichever page is open. ShowPage only switches pages, while ShowNotes and HideNotes
 * also record whether the pad is open and start the slide. The slides end at the two x positions
 * from SetMinMaxXOffset, which are both 0 until it is called, so it belongs before the first
 * slide.
 */
#include "games/detective/deduction/NoteViewController.h"

#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/cab/PopupBoxes.h"
#include "driving/controls/SpeedController.h"
#include "engine/actions/MoveTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "games/detective/deduction/CluedoLevelData.h"
#include "games/detective/deduction/NoteLocationView.h"
#include "menus/frame/MenuItemFontSound.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>

namespace {

constexpr int kSlideActionTag = 7401;
// Compared with the movement between two touch reports, not with the whole swipe, so it measures
// how fast the finger moves.
constexpr float kSwipeStep = 30.0f;
constexpr float kTapDistance = 10.0f;
// Compared with the whole way from the first touch to the release, which catches drags too slow
// for kSwipeStep.
constexpr float kReleaseHideDistance = 100.0f;
constexpr float kTabBand = 90.0f;
constexpr float kMapMargin = 20.0f;
const engine::Vec2 kNotesTabPosition(286, 578);
const engine::Vec2 kSuspectedTabPosition(620, 578);

void PaintTab(MenuItemFontSound* tab, bool active) {
    // A missing tab and a label of another type both end up as null here and are left unpainted.
    if (auto* label = dynamic_cast<engine::Label*>(tab != nullptr ? tab->getLabel() : nullptr)) {
        label->setTextColor(active ? engine::Color4B::WHITE : engine::Color4B::BLACK);
        // The white of the open tab needs an edge on the tab's yellow.
        SoundItemSupport::EdgeCaption(label);
    }
}

engine::Color4F Highlight(const engine::Color3B& colour) {
    // Colour parts go from 0..255 to 0..1, so 255 becomes 1.0. The opacity of 0.4 lets the paper
    // show through.
    return engine::Color4F(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 0.4f);
}

} // namespace

NoteViewController* NoteViewController::create() {
    return engine::createAutoreleased<NoteViewController>();
}

bool NoteViewController::init() {
    setTexture(kSuspectedImage);
    setName("NoteViewController");
    Localization* texts = Localization::Instance();
    m_notesTab =
        MenuItemFontSound::create(texts->Localize("notes"), [this](engine::Ref*) { ShowPage(NotesPage); });
    m_suspectedTab = MenuItemFontSound::create(texts->Localize("suspected"),
                                               [this](engine::Ref*) { ShowPage(SuspectedPage); });
    // Named by their keys, so that a script finds them in every language.
    m_notesTab->setName("notes");
    m_suspectedTab->setName("suspected");
    m_notesTab->setPosition(kNotesTabPosition);
    m_suspectedTab->setPosition(kSuspectedTabPosition);
    engine::Menu* tabs = engine::Menu::create(m_notesTab, m_suspectedTab);
    // With the menu at the origin, the tab positions are coordinates on the pad itself.
    tabs->setPosition(0, 0);
    addChild(tabs, 5);
    m_notesNode = engine::Node::create();
    addChild(m_notesNode, 1);
    m_mapNode = engine::Node::create();
    addChild(m_mapNode, 1);
    // Must follow the creation of both page nodes, which ShowPage uses without a null check. It
    // does not open the pad: m_shown stays false.
    ShowPage(SuspectedPage);
    ListenToTouches();
    return true;
}

// Statements A and B, accusation C and B again come out as C, B with count 2, A with count 1. The
// search through the merged list is linear for each note.
std::vector<NoteData> NoteViewController::PreprocessNotes(const std::vector<NoteData>& notes) {
    std::vector<NoteData> merged;
    for (const NoteData& note : notes) {
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&note](const NoteData& other) { return other.SameAs(note); });
        if (same != merged.end()) {
            ++same->count;
        } else {
            merged.push_back(note);
            // The count starts afresh whatever the incoming note carries, so it is the number of
            // equal entries in this list. Passing in an already merged list would lose its counts.
            merged.back().count = 1;
        }
    }
    // A stable sort keeps notes of the same kind and count in the order they were first taken, so
    // lines do not swap places between updates.
    std::stable_sort(merged.begin(), merged.end(), [](const NoteData& a, const NoteData& b) {
        if (a.kind != b.kind) {
            return a.kind == NoteData::Accusation;
        }
        return a.count > b.count;
    });
    return merged;
}

void NoteViewController::SetNotes(const std::vector<NoteData>& notes) {
    m_shownNotes = PreprocessNotes(notes);
    UpdateNotes();
}

void NoteViewController::UpdateNotes() {
    m_notesNode->removeAllChildren();
    const float top = getContentSize().height - 120.0f;
    float y = top;
    for (const NoteData& note : m_shownNotes) {
        y -= AddNoteLine(note, y) + 5.0f;
    }
}

float NoteViewController::AddNoteLine(const NoteData& note, float y) {
    constexpr float x = 120.0f;
    engine::Label* label = engine::Label::createWithTTF(note.text, "Roboto-Black.ttf", 30);
    label->setTextColor(engine::Color4B::BLACK);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(x, y);
    label->setName("note");
    const engine::Size text = label->getContentSize();
    engine::DrawNode* marks = engine::DrawNode::create();
    // An accusation gets a red background and a black bar 4 high through its middle. Both lie in
    // the layer below the text, and no icon is added.
    if (note.kind == NoteData::Accusation) {
        marks->drawSolidRect(engine::Vec2(x - 5, y), engine::Vec2(x + text.width + 10, y + text.height),
                             Highlight(engine::Color3B::RED));
        const float middle = y + text.height / 2;
        marks->drawSolidRect(engine::Vec2(x - 5, middle - 2), engine::Vec2(x + text.width + 10, middle + 2),
                             engine::Color4F(0, 0, 0, 1));
        m_notesNode->addChild(marks, 0);
        m_notesNode->addChild(label, 1);
        return text.height;
    }
    // A statement taken once gets the question mark on yellow, a repeated one the exclamation mark
    // on green. This relies on the counts set by PreprocessNotes.
    const bool heardTwice = note.count > 1;
    engine::Sprite* icon = SoundItemSupport::CreateSpriteOrEmpty(heardTwice ? kHeardTwiceImage : kAskedImage);
    if (icon->getContentSize().height > 0) {
        icon->setScale(text.height / icon->getContentSize().height);
    }
    icon->setAnchorPoint(engine::Vec2(0, 0));
    icon->setPosition(x + text.width + 5, y);
    // Right edge of the icon after scaling, so that the highlight reaches behind it. With text 200
    // wide and 36 high and an icon 60 by 60, the icon shrinks to 36 wide and ends at 120 + 200 + 5
    // + 36 = 361; the highlight runs from 115 to 371.
    const float iconRight = x + text.width + 5 + icon->getContentSize().width * icon->getScaleX();
    marks->drawSolidRect(engine::Vec2(x - 5, y), engine::Vec2(iconRight + 10, y + text.height),
                         Highlight(heardTwice ? engine::Color3B::GREEN : engine::Color3B::YELLOW));
    m_notesNode->addChild(marks, 0);
    m_notesNode->addChild(label, 1);
    m_notesNode->addChild(icon, 1);
    return text.height;
}

// Reads the containers only during the call, so later changes to them appear after another call.
// Without level data the page shows the bare map, and without a story the cards have neither
// picture nor name.
void NoteViewController::SetCluedoLevelData(const CluedoLevelData* levelData, const StoryData* story) {
    m_mapNode->removeAllChildren();
    engine::Sprite* map = SoundItemSupport::CreateSpriteOrEmpty(kMapImage);
    const engine::Size page = getContentSize();
    // The page below its tabs: the map fills it without hiding them.
    const float room = page.height - kTabBand;
    const engine::Size mapSize = map->getContentSize();
    // The tighter of height and width decides. On a page 940 by 690 the room is 600 high and 900
    // wide, so a map 1800 by 1000 gets min(0.6, 0.5) = 0.5 and is placed at left 20 and bottom 50.
    const float scale = mapSize.height > 0 && mapSize.width > 0
                            ? std::min(room / mapSize.height, (page.width - 2 * kMapMargin) / mapSize.width)
                            : 1.0f;
    map->setScale(scale);
    map->setAnchorPoint(engine::Vec2(0, 0));
    const float left = (page.width - mapSize.width * scale) / 2;
    const float bottom = (room - mapSize.height * scale) / 2;
    map->setPosition(left, bottom);
    m_mapNode->addChild(map, 0);
    if (levelData == nullptr) {
        return;
    }
    for (const auto& [position, container] : levelData->containers) {
        const ActionPoint* point = story != nullptr ? story->GetActionPoint(position) : nullptr;
        NoteLocationView* view = NoteLocationView::create(container, point);
        if (point != nullptr) {
            view->setPosition(left + static_cast<float>(point->x) * scale,
                              static_cast<float>(point->y) * scale);
        }
        m_mapNode->addChild(view, 1);
    }
}

// Leaves m_shown and the pad's position alone, so it also serves the tabs while the pad is open.
// The hidden page keeps its content.
void NoteViewController::ShowPage(Page page) {
    m_page = page;
    setTexture(page == NotesPage ? kNotesImage : kSuspectedImage);
    m_notesNode->setVisible(page == NotesPage);
    m_mapNode->setVisible(page == SuspectedPage);
    PaintTab(m_notesTab, page == NotesPage);
    PaintTab(m_suspectedTab, page == SuspectedPage);
}

void NoteViewController::ShowNotes(Page page) {
    ShowPage(page);
    // Set when the slide starts, not when it ends, so IsShown tells where the pad is heading.
    m_shown = true;
    // While it is open, the built-in train set's panel stands aside as it does for a pop-up.
    setTag(PopupBoxes::kQuestionTag);
    MoveTo(m_shownX);
}

void NoteViewController::HideNotes() {
    m_shown = false;
    // Takes back the tag set by ShowNotes, so the pad no longer counts as an open pop-up.
    setTag(-1);
    MoveTo(m_hiddenX);
}

void NoteViewController::MoveTo(float x) {
    // A swipe can turn the pad round in mid-slide. Without stopping the running slide, two actions
    // would pull it towards different positions. The new slide starts from wherever the pad is and
    // takes the full time.
    stopActionByTag(kSlideActionTag);
    // The qualifier is needed: inside this class a plain MoveTo means the method.
    engine::Action* slide = engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, getPositionY()));
    slide->setTag(kSlideActionTag);
    runAction(slide);
}

// Only stores the positions; the pad does not move until the next ShowNotes or HideNotes.
void NoteViewController::SetMinMaxXOffset(float hiddenX, float shownX) {
    m_hiddenX = hiddenX;
    m_shownX = shownX;
}

bool NoteViewController::StartsOnPad(const engine::Touch& touch) const {
    const engine::Vec2 location = touch.getLocation();
    const engine::Vec2 local = convertToNodeSpace(location);
    const engine::Size size = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) {
        return false;
    }
    // A touch on the visible speed lever belongs to the lever even where the pad lies under it, so
    // that driving does not move the pad. The bounding box is in the coordinates of the lever's
    // parent, hence the second conversion.
    if (m_speedController != nullptr && m_speedController->isVisible() &&
        m_speedController->getParent() != nullptr) {
        const engine::Vec2 onLever = m_speedController->getParent()->convertToNodeSpace(location);
        if (m_speedController->getBoundingBox().containsPoint(onLever)) {
            return false;
        }
    }
    return true;
}

void NoteViewController::ListenToTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The pad lets its touches through, so the tabs and the cards on the map can still react to
    // them.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return StartsOnPad(*touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // A finger going from x = 300 to 335 between two reports makes a step of 35 and closes the
        // pad; the same step to the left opens it on the page last shown.
        const float step = touch->getLocation().x - touch->getPreviousLocation().x;
        if (step > kSwipeStep) {
            HideNotes();
        } else if (step < -kSwipeStep) {
            ShowNotes(m_page);
        }
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 moved = touch->getLocation() - touch->getStartLocation();
        // Less than 10 in both directions counts as a tap, and it only opens a closed pad. A slow
        // drag of 120 to the right in steps of 10 passes the move callback without effect and
        // closes the pad here.
        if (!m_shown && std::abs(moved.x) < kTapDistance && std::abs(moved.y) < kTapDistance) {
            ShowNotes(m_page);
        } else if (moved.x > kReleaseHideDistance) {
            HideNotes();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}
