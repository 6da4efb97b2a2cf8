/*
 * Lets the player choose a balancing task to play or add one by photo. Adding is asynchronous: the
 * add item starts the picker with a generated file name, the picker answers by notification, and
 * ImagePicked saves the path as a task and rebuilds the page after a delay. Choosing writes the
 * task's picture into the balancing levels of the current game and starts its first level.
 */
#include "players/balancing/Menu_BalancingTaskSelection.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "content/StoryDataProvider.h"
#include "driving/balancing/DrivingBalanceStateData.h"
#include "driving/balancing/tasks/BalancingTaskProvider.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Value.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/MessageBox.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "players/photos/PhotoPicker.h"

#include <cstdlib>

Menu_BalancingTaskSelection* Menu_BalancingTaskSelection::create() {
    return engine::createAutoreleased<Menu_BalancingTaskSelection>();
}

engine::Scene* Menu_BalancingTaskSelection::createScene() {
    return createSceneWithLayer(create());
}

Menu_BalancingTaskSelection::~Menu_BalancingTaskSelection() {
    // The observers' callback captures this, so it must not stay registered once the menu is gone.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

bool Menu_BalancingTaskSelection::init() {
    if (!BalancingTaskPage::init()) {
        return false;
    }
    setName("Menu_BalancingTaskSelection");
    // Observed for the menu's whole life: the picker covers it while the answer is on its way.
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, PhotoPicker::kPickedNotification, [this](engine::Ref* path) {
        auto* value = dynamic_cast<engine::StringValue*>(path);
        // A notification without a string counts as an empty path, which ImagePicked ignores.
        ImagePicked(value != nullptr ? value->get() : std::string());
    });
    centre.addObserver(this, PhotoPicker::kCancelledNotification, [](engine::Ref*) {});
    return true;
}

// Called by the base class's ShowPage on each rebuild, so a fresh item is made every time.
engine::MenuItem* Menu_BalancingTaskSelection::CreateAddItem() {
    MenuItemImageFontSound* add = MenuItemImageFontSound::create(
        Localization::Instance()->Localize("add_task"), kCaptionSize, "btn_aufgabehinzufuegen_normal.png",
        "btn_aufgabehinzufuegen_selected.png", [this](engine::Ref*) { AddTaskPressed(); }, engine::Size::ZERO,
        -80.0f);
    add->setName("add_task");
    add->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    return add;
}

void Menu_BalancingTaskSelection::AddTaskPressed() {
    const std::string fileName = "QTX_" + std::to_string(lrand48()) + ".png";
    PhotoPicker::pickFromCamera(fileName, engine::FileUtils::getInstance().getWritablePath());
}

void Menu_BalancingTaskSelection::ImagePicked(const std::string& path) {
    if (path.empty()) {
        return;
    }
    m_lastPhotoPath = path;
    // The new task is stored with its photo path and an empty creator. If saving fails, the player
    // gets a message and the page stays as it is.
    if (!BalancingTaskProvider::Instance()->SaveBalancingTaskDataToUserDefaults({path, ""})) {
        engine::MessageBox::show(Localization::Instance()->Localize("balancing_task_not_saved"), "");
        return;
    }
    // ShowPage keeps the first index, so the player stays on the same page and the new task may
    // belong to another one.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRebuildDelay),
                                       engine::CallFunc::create([this] { ShowPage(); })));
}

void Menu_BalancingTaskSelection::TaskChosen(const BalancingTaskData& task) {
    const GameSetup* setup = GOD::Instance()->GetGameSetup();
    StoryData* line = setup != nullptr ? setup->game : nullptr;
    // Checked before anything is changed, since front() below needs at least one level.
    if (line == nullptr || line->levels.empty()) {
        return;
    }
    StoryDataProvider::Instance()->CreateBalancingTaskHighscoreXMLFiles();
    for (const auto& level : line->levels) {
        // Levels with another kind of state are skipped.
        if (auto* state = dynamic_cast<DrivingBalanceStateData*>(level->state.get())) {
            // Replaces the whole list, so a task chosen earlier does not remain. It has to be set
            // before StartLevel.
            state->taskPictures = {task.picture};
        }
    }
    line->levels.front()->StartLevel();
}
