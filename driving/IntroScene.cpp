/*
 * Shows the connect-your-loco screen and keeps its message in step with the link. update polls the
 * network and picks between the waiting message, the success message and, after a wait with no
 * train set chosen, an offer of two buttons. m_connected, m_showsPortNote and m_trainSetMenu
 * record what is on show, so that texts and speech are renewed on a change instead of on each
 * frame. The message's callback ends in CustomCallbackCall, which opens the next scene.
 */
#include "driving/IntroScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"
#include "link/Network.h"
#include "link/TrainSetChoice.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/PopupController.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <vector>

IntroScene* IntroScene::create() {
    return engine::createAutoreleased<IntroScene>();
}

engine::Scene* IntroScene::createScene() {
    return createSceneWithLayer(create());
}

bool IntroScene::MayGoOnWithoutLoco() {
    return AreDebugButtonsActive() || IsMesseVersion();
}

bool IntroScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    CreateNavigationButtons(false, false, false, false, false, false);
    SetBackgroundImage(kBackground);
    if (PopupController* popup = GetPopupController()) {
        popup->FitMessagesInto(GetAreaBelowHeader());
    }
    ShowConnectToLoco(25.0f);
    AddParentsCornerButton();
    return true;
}

void IntroScene::ShowConnectToLoco(float fontSize) {
    PopupController* popup = GetPopupController();
    if (popup == nullptr) {
        return;
    }
    // The settings keep OK on offer so the app can be used without a train set.
    // What to do, then the one thing to fix first when there is one, then the way on without a station.
    Localization* texts = Localization::Instance();
    const std::string note = PortTakenNote();
    // update compares this with the live port state to learn when the message is out of date.
    m_showsPortNote = !note.empty();
    m_waitingFontSize = fontSize;
    std::string description = texts->Localize("connect_to_loco_text");
    if (!note.empty()) {
        description += "\n\n" + note;
    }
    description += "\n\n" + texts->Localize("connect_to_loco_help");
    popup->SetTitleAndDescription(texts->Localize("connect_to_loco"), description,
                                  MayGoOnWithoutLoco() ? AsCustomCallback() : nullptr, fontSize);
    // The port note and the help are for the parents: the child hears what to do.
    SpeakText("connect_to_loco.mp3");
}

std::string IntroScene::PortTakenNote() {
    const Network& link = Network::Instance();
    if (!link.WasLocalPortTaken()) {
        return {};
    }
    // A station that answers to the usual port cannot reach the game: the one thing to fix first.
    const std::string pattern = Localization::Instance()->Localize("connect_port_taken");
    const std::string wanted = std::to_string(link.GetSettings().localPort);
    const std::string bound = std::to_string(link.GetBoundPort());
    // The translated text is the format: its first %s takes the wanted port, its second the bound
    // one. The buffer is large enough because the placeholders drop out: a 20-character text with
    // ports 5000 and 5001 gets 29 bytes and needs 25.
    std::vector<char> text(pattern.size() + wanted.size() + bound.size() + 1);
    std::snprintf(text.data(), text.size(), pattern.c_str(), wanted.c_str(), bound.c_str());
    return text.data();
}

void IntroScene::update(float dt) {
    Menu_BaseScene::update(dt);
    const bool connected = Network::Instance().isConnectedWithLoco();
    // Acts on the change to connected, not on the state, so the message is set and spoken once per
    // link.
    if (connected && !m_connected) {
        m_connected = true;
        RemoveTrainSetOffer();
        if (PopupController* popup = GetPopupController()) {
            Localization* texts = Localization::Instance();
            popup->SetTitleAndDescription(texts->Localize("connect_successfull"),
                                          texts->Localize("connect_successfull_text"), AsCustomCallback(),
                                          30.0f);
            SpeakText("connect_successfull.mp3");
        }
    } else if (!connected && m_connected) {
        m_connected = false;
        // A lost link brings back the waiting message in smaller type; the size is remembered for
        // later redraws.
        ShowConnectToLoco(20.0f);
    } else if (!connected && Network::Instance().WasLocalPortTaken() != m_showsPortNote) {
        // The port note came or went while waiting, so whichever message is on show is rebuilt.
        // Rebuilding also updates m_showsPortNote, which ends the mismatch.
        if (m_trainSetMenu != nullptr) {
            ShowTrainSetOffer();
        } else {
            ShowConnectToLoco(m_waitingFontSize);
        }
    }
    // Counts unbroken time without a link: connecting after 5 seconds sets it to 0, and the wait
    // starts over when that link drops.
    m_secondsWithoutStation = connected ? 0.0f : m_secondsWithoutStation + dt;
    if (connected) {
        RemoveTrainSetOffer();
    } else if (m_trainSetMenu == nullptr && m_secondsWithoutStation >= kFirstStartWaitSeconds &&
               TrainSetChoice::Stored() == TrainSetChoice::TrainSet::NotChosen) {
        OfferTrainSets();
    }
}

void IntroScene::ShowTrainSetOffer() {
    PopupController* popup = GetPopupController();
    if (popup == nullptr) {
        return;
    }
    Localization* texts = Localization::Instance();
    const std::string note = PortTakenNote();
    m_showsPortNote = !note.empty();
    std::string description = texts->Localize("connect_no_answer_text");
    if (!note.empty()) {
        description += "\n\n" + note;
    }
    // No callback is passed here; the two buttons below the text are the way on.
    popup->SetTitleAndDescription(texts->Localize("connect_no_answer"), description, nullptr, 22.0f);
    // The text has just changed, so the buttons are placed anew in the room below it.
    if (m_trainSetMenu != nullptr) {
        m_trainSetMenu->setPosition(popup->GetRoomBelowTextCentre());
    }
    SpeakText("connect_no_answer.mp3");
}

void IntroScene::OfferTrainSets() {
    Localization* texts = Localization::Instance();
    const auto button = [](const std::string& text, const std::string& name, std::function<void()> action) {
        MenuItemImageFontSound* item = MenuItemImageFontSound::create(
            text, 24.0f, "btn_empty_rectangle_normal.png", "btn_empty_rectangle_selected.png",
            [action = std::move(action)](engine::Ref*) { action(); }, engine::Size(30.0f, 10.0f), 0.0f, 0.0f,
            true, true);
        item->setName(name);
        item->setScale(0.8f);
        return static_cast<engine::MenuItem*>(item);
    };
    const std::vector<engine::MenuItem*> items{
        button(texts->Localize("connect_play_builtin"), "connect_play_builtin",
               [this] { PlayWithBuiltInTrainSet(); }),
        button(texts->Localize("connect_set_up"), "connect_set_up", [this] { OpenParentsCorner(); })};
    m_trainSetMenu = engine::Menu::createWithArray(items);
    m_trainSetMenu->alignItemsHorizontallyWithPadding(30.0f);
    addChild(m_trainSetMenu, kPopupZ + 1);
    // The two buttons stand in the message's box, below its text.
    if (PopupController* popup = GetPopupController()) {
        // The room takes the scaled widths plus the gap between the buttons: two of width 200 at
        // scale 0.8 need 160 + 160 + 30 = 350. The height is that of the taller one.
        float width = 30.0f * static_cast<float>(items.size() - 1);
        float height = 0.0f;
        for (const engine::MenuItem* item : items) {
            width += item->getContentSize().width * item->getScaleX();
            height = std::max(height, item->getContentSize().height * item->getScaleY());
        }
        popup->SetRoomBelowText(engine::Size(width, height));
    }
    // Comes last because it places the menu, which must exist by now, in the room reserved just
    // above.
    ShowTrainSetOffer();
}

// May be called with no offer on show, as update does while connected. The pointer is cleared
// because null is what update reads as no offer.
void IntroScene::RemoveTrainSetOffer() {
    if (m_trainSetMenu != nullptr) {
        m_trainSetMenu->removeFromParent();
        m_trainSetMenu = nullptr;
    }
    if (PopupController* popup = GetPopupController()) {
        popup->SetRoomBelowText(engine::Size::ZERO);
    }
}

void IntroScene::PlayWithBuiltInTrainSet() {
    std::string error;
    if (!TrainSetChoice::Choose(TrainSetChoice::TrainSet::Simulated, error)) {
        // The offer stays up after a failure, so the player can choose again.
        std::cerr << "railplay: the built-in train set did not start: " << error << "\n";
        return;
    }
    RemoveTrainSetOffer();
    // Back to the waiting message; update replaces it once it sees the link.
    ShowConnectToLoco(25.0f);
}

void IntroScene::CustomCallbackCall() {
    // Asked again on the press, because the link may have dropped since the message offered the
    // way on.
    if (!Network::Instance().isConnectedWithLoco() && !MayGoOnWithoutLoco()) {
        return;
    }
    // Without a next scene this one stays.
    if (engine::Scene* next = GOD::Instance()->GetSceneAccordingToPlayerSignedIn()) {
        engine::Director::getInstance()->replaceScene(next);
    }
}

void IntroScene::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Menu_BaseScene::onExit();
}
