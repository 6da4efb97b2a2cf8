/*
 * Runs the dialog in which the player questions the witnesses of a station. Passing in a container
 * shows the witness list, tapping a witness shows the ask and accuse buttons, and either button
 * leads to a speech bubble or, for a correct accusation, to the win. ShowScreen puts up each of
 * these screens, and closing one ends in CustomCallbackCall. m_container and m_slot point into the
 * level's own data, so the asked and identified marks outlast the dialog. Hearts, notes and the
 * outcome belong to the scene.
 */
#include "games/detective/deduction/CluedoStationViewController.h"

#include "content/Localization.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "games/detective/TextPattern.h"
#include "games/detective/deduction/DrivingCluedoScene.h"
#include "games/detective/deduction/NoteLocationIndicator.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "menus/frame/PopupController.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "Roboto-Black.ttf";
constexpr float kWitnessPadding = 25.0f;
constexpr float kPopupMargin = 55.0f;
const engine::Color3B kSpent(100, 100, 100);
const engine::Size kBubbleTextBox(380, 132);
// Top left corner of the text area in the bubble's own coordinates; the label is anchored at its
// top left to match.
const engine::Vec2 kBubbleTextTopLeft(261, 442);

std::string L(const char* key) {
    return Localization::Instance()->Localize(key);
}

engine::Label* BlackLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(engine::Color4B::BLACK);
    return label;
}

// Scales a node down so that its width fits; never up.
void FitWidth(engine::Node* node, float contentWidth, float width) {
    if (contentWidth > width && contentWidth > 0) {
        node->setScale(node->getScale() * width / contentWidth);
    }
}

// Scales by height and keeps the proportions. A sprite without height stays as it is, since the
// division would have no usable result.
engine::Sprite* SpriteOfHeight(const char* image, float height) {
    engine::Sprite* sprite = SoundItemSupport::CreateSpriteOrEmpty(image);
    if (sprite->getContentSize().height > 0) {
        sprite->setScale(height / sprite->getContentSize().height);
    }
    return sprite;
}

} // namespace

CluedoStationViewController* CluedoStationViewController::create(DrivingCluedoScene* scene) {
    return engine::createAutoreleased<CluedoStationViewController>(scene);
}

// Succeeds only when there is a popup, because ShowScreen, CreateWitnessList and FitIntoPopup use
// it without a null check.
bool CluedoStationViewController::init() {
    setName("CluedoStationViewController");
    initLightBox();
    return GetPopupController() != nullptr;
}

void CluedoStationViewController::ShowScreen(const std::string& title, engine::Node* content) {
    PopupController* popup = GetPopupController();
    // Every screen keeps an OK that closes the station, so that nobody has to ask to drive on.
    popup->SetTitleAndDescription(title, "", this, 30.0f);
    popup->RemoveDescription();
    popup->SetCustomView(content);
    // CustomCallbackCall hides this node, so each new screen has to show it again.
    setVisible(true);
}

// Forgets the witness of the previous station, so that the button handlers do nothing until a new
// one is tapped. The container must stay alive while the dialog uses it; nullptr gives an empty
// list.
void CluedoStationViewController::SetCluedoStatementContainer(CluedoStatementContainer* container) {
    m_container = container;
    m_slot = nullptr;
    ShowScreen(L("ask_howm"), CreateWitnessList());
}

engine::Node* CluedoStationViewController::CreateWitnessList() {
    engine::Node* list = engine::Node::create();
    list->setName("witnesses");
    if (m_container == nullptr) {
        return list;
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    list->addChild(menu);
    std::vector<engine::Node*> row;
    float width = 0.0f;
    for (CluedoStatementData& slot : m_container->statements) {
        if (!slot.name) {
            continue;
        }
        // The callback keeps the address of the slot itself, so that later marks reach the level
        // data. The statements vector must therefore not be resized or reordered while the list is
        // on screen.
        CluedoStatementData* chosen = &slot;
        MenuItemImageInImageFontSound* item = MenuItemImageInImageFontSound::create(
            slot.name->name, 45.0f, kWitnessFrame, kWitnessFrame, slot.name->GetImageName(),
            [this, chosen](engine::Ref*) { SetCluedoStatementData(chosen); }, 0.0f);
        item->setScale(0.8f);
        if (engine::Sprite* icon = item->GetFrontImage()) {
            icon->setColor(slot.name->colour);
        }
        // A witness is greyed out only when both actions are used up; after one of them the other
        // can still be chosen.
        if (slot.asked && slot.identified) {
            item->setColor(kSpent);
            item->setEnabled(false);
        }
        menu->addChild(item);
        NoteLocationIndicator* indicator = NoteLocationIndicator::create(slot, true);
        indicator->setAnchorPoint(engine::Vec2(0.5f, 0));
        list->addChild(indicator);
        row.push_back(item);
        row.push_back(indicator);
        // The content size does not include the item's scale, so the 0.8 is applied by hand here
        // and in the layout below.
        width += item->getContentSize().width * 0.8f + kWitnessPadding;
    }
    // Takes off the padding after the last witness and starts half the width left of centre. Two
    // items 200 wide after scaling give 200 + 25 + 200 = 425, so x starts at -212.5 and the
    // centres lie at -112.5 and 112.5. Without witnesses the width is -25, which FitWidth ignores.
    width -= kWitnessPadding;
    float x = -width / 2;
    // The row holds pairs of item and indicator, hence the step of two. Writing the bound as i + 1
    // also avoids an unsigned underflow when the row is empty.
    for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
        engine::Node* item = row[i];
        const float itemWidth = item->getContentSize().width * 0.8f;
        const float itemHeight = item->getContentSize().height * 0.8f;
        item->setPosition(x + itemWidth / 2, -20.0f);
        // The indicator is anchored at its bottom edge, which this puts half the item's height
        // plus 10 above the item's position.
        row[i + 1]->setPosition(x + itemWidth / 2, -20.0f + itemHeight / 2 + 10.0f);
        x += itemWidth + kWitnessPadding;
    }
    const PopupController* popup = GetPopupController();
    // Shrinks the whole row at once, so items and indicators stay aligned. A popup 800 wide leaves
    // 690, and a row of 920 is scaled by 0.75.
    FitWidth(list, width, popup->getContentSize().width - 2 * kPopupMargin);
    return list;
}

// The icon stands on the node's origin and the name hangs below it, so the position a caller sets
// is the seam between the two. A slot without a name gives an empty icon and an empty label.
engine::Node* CluedoStationViewController::CreatePersonIcon(const CluedoStatementData& slot, float nameSize) {
    engine::Node* person = engine::Node::create();
    engine::Sprite* icon = SoundItemSupport::CreateSpriteOrEmpty(slot.name ? slot.name->GetImageName() : "");
    icon->setAnchorPoint(engine::Vec2(0.5f, 0));
    if (slot.name) {
        icon->setColor(slot.name->colour);
    }
    person->addChild(icon);
    engine::Label* name = BlackLabel(slot.name ? slot.name->name : "", nameSize);
    // Below the icon lies the speech bubble's dark tail: a white edge keeps the name readable on it.
    name->enableOutline(engine::Color4B::WHITE, 2.0f);
    name->setAnchorPoint(engine::Vec2(0.5f, 1));
    person->addChild(name);
    return person;
}

void CluedoStationViewController::SetCluedoStatementData(CluedoStatementData* slot) {
    // Has to be set before CreatePersonScreen runs, which reads the witness from m_slot.
    m_slot = slot;
    ShowScreen(L("ask_what"), CreatePersonScreen());
}

engine::Node* CluedoStationViewController::CreatePersonScreen() {
    engine::Node* screen = engine::Node::create();
    screen->setName("person");
    if (m_slot == nullptr) {
        return screen;
    }
    engine::Node* person = CreatePersonIcon(*m_slot, 30.0f);
    person->setPosition(0, -30.0f);
    screen->addChild(person);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    screen->addChild(menu);
    struct Choice {
        const char* name;
        std::string text;
        const char* normal;
        const char* selected;
        float x;
        bool spent;
        std::function<void()> act;
    };
    // The spent flags are read while the screen is built, so a change to the slot shows only once
    // the screen is created again.
    const Choice choices[] = {
        {kAskButton, L("ask"), kAskImage, kAskSelectedImage, -230.0f, m_slot->asked,
         [this] { QuestionMarkPressed(); }},
        {kAccuseButton, L("identify"), kAccuseImage, kAccuseSelectedImage, 230.0f, m_slot->identified,
         [this] { ExklamationMarkPressed(); }},
    };
    for (const Choice& choice : choices) {
        // The button's callback outlives this function while the choices array does not, so the
        // callback needs its own copy of act.
        const auto act = choice.act;
        MenuItemImageFontSound* button = MenuItemImageFontSound::create(
            choice.text, 40.0f, choice.normal, choice.selected, [act](engine::Ref*) { act(); });
        button->setName(choice.name);
        button->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
        button->setScale(0.5f);
        button->ActivateOnce();
        button->setPosition(choice.x, 40.0f);
        if (choice.spent) {
            button->setColor(kSpent);
            button->setEnabled(false);
        }
        menu->addChild(button);
        engine::Label* costs = BlackLabel(L("costs"), 25.0f);
        costs->setPosition(choice.x - 30.0f, -60.0f);
        screen->addChild(costs);
        engine::Sprite* heart = SpriteOfHeight(kHeartImage, 36.0f);
        // Placed from the right half of the label's width, so the heart follows the word whatever
        // its length in the current language.
        heart->setPosition(costs->getPositionX() + costs->getContentSize().width / 2 + 25.0f, -60.0f);
        screen->addChild(heart);
        // Compares addresses, not text, which works because the table stores this same constant.
        // The second heart stands for the one SetIdentifyMessage takes only when the accusation is
        // wrong.
        if (choice.name == kAccuseButton) {
            engine::Sprite* second = SpriteOfHeight(kBracketHeartImage, 36.0f);
            second->setPosition(heart->getPositionX() + 45.0f, -60.0f);
            screen->addChild(second);
        }
    }
    return screen;
}

// The asked check keeps a repeated press from costing another heart. The heart is spent before
// SetAnswerMessage sets the mark, so the check has to come first.
void CluedoStationViewController::QuestionMarkPressed() {
    if (m_slot == nullptr || m_slot->asked) {
        return;
    }
    m_scene->SpendHeart();
    SetAnswerMessage(m_slot);
}

// The bubble shows the statement filled into a sentence, while the note keeps the bare statement.
// Hearts are not checked here, so an answer bought with the last one is still shown.
void CluedoStationViewController::SetAnswerMessage(CluedoStatementData* slot) {
    slot->asked = true;
    const std::string answer = FillTextPattern(L("it_is"), {slot->statement});
    ShowScreen(L("who_is_it"), FitIntoPopup(CreateSpeechBubbleNode(*slot, answer)));
    m_scene->AddNote(NoteData{NoteData::Statement, slot->statement, 1});
}

void CluedoStationViewController::ExklamationMarkPressed() {
    if (m_slot == nullptr || m_slot->identified) {
        return;
    }
    SetIdentifyMessage(m_slot);
}

// Makes one SpendHeart call for a correct accusation and two for a wrong one. The note is added
// before the verdict, so both outcomes leave one.
void CluedoStationViewController::SetIdentifyMessage(CluedoStatementData* slot) {
    slot->identified = true;
    m_scene->SpendHeart();
    const RailroadTriggerPosition where = m_scene->GetLastArrivedPosition();
    m_scene->AddNote(NoteData{
        NoteData::Accusation,
        (slot->name ? slot->name->name : std::string()) + " " + m_scene->GetActionPointName(where), 1});
    // The action point is part of the test because copies of the same name stand at several
    // points: the right person at the wrong point is not the solution.
    if (m_scene->IsSolution(*slot, where)) {
        m_scene->WonGame();
        return;
    }
    m_scene->SpendHeart();
    ShowScreen(L("is_it_you"), FitIntoPopup(CreateSpeechBubbleNode(*slot, L("its_not_me"))));
}

// Takes the smallest of the width ratio, the height ratio and 1, so the content is never enlarged.
// With a popup of 800 x 600 and a bubble of 920 x 800 the ratios are 690 / 920 = 0.75 and 450 /
// 800 = 0.5625, and the bubble gets 0.5625.
engine::Node* CluedoStationViewController::FitIntoPopup(engine::Node* content) const {
    // The bubble is drawn large; it shows at the size the dialog has room for below its title.
    const engine::Size room = GetPopupController()->getContentSize();
    const engine::Size size = content->getContentSize();
    if (size.width > 0 && size.height > 0) {
        content->setScale(std::min({1.0f, (room.width - 2 * kPopupMargin) / size.width,
                                    (room.height - 2 * kPopupMargin - 40.0f) / size.height}));
    }
    return content;
}

// Closing a screen is where running out of hearts is decided; the methods that spend them only
// show their result. The test includes values below zero, since a wrong accusation calls
// SpendHeart twice. While hearts remain, the player goes on to the notes.
void CluedoStationViewController::CustomCallbackCall() {
    setVisible(false);
    if (GetPopupController() != nullptr) {
        GetPopupController()->setVisible(false);
    }
    // The answer bought with the last heart has been read: now the state is lost.
    if (m_scene->GetHeartsLeft() <= 0) {
        m_scene->LostGame(L("lost_due_to_no_more_lives"));
        return;
    }
    m_scene->ShowNotesPage();
}

engine::Node* CluedoStationViewController::CreateSpeechBubbleNode(const CluedoStatementData& slot,
                                                                  const std::string& text) {
    engine::Sprite* bubble = SoundItemSupport::CreateSpriteOrEmpty(kBubbleImage);
    bubble->setName("bubble");
    const engine::Size size = bubble->getContentSize();
    // Starts with a fixed width and a height of 0, so that the wrapped text can be measured before
    // it is confined to the box.
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, 25.0f, engine::Size(kBubbleTextBox.width, 0), engine::TextHAlignment::CENTER);
    float fontSize = 25.0f;
    // Shrinks the font in steps of two, 25, 23, 21 and so on, until the text fits. The lower limit
    // of 1 ends the loop even for text that never fits.
    while (fontSize > 1.0f && (label->getTextSize().width > kBubbleTextBox.width ||
                               label->getTextSize().height > kBubbleTextBox.height)) {
        fontSize = std::max(1.0f, fontSize - 2.0f);
        label->setFontSize(fontSize);
    }
    // The full box is set only after the font size is settled, because the loop above measures the
    // text without a height limit.
    label->setDimensions(kBubbleTextBox.width, kBubbleTextBox.height);
    label->setTextColor(engine::Color4B::BLACK);
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setPosition(kBubbleTextTopLeft);
    label->setName("bubble_text");
    bubble->addChild(label, 1);
    engine::Node* person = CreatePersonIcon(slot, 30.0f);
    person->setPosition(size.width / 2, 80.0f);
    bubble->addChild(person, 1);
    return bubble;
}
