/*
 * Runs a drive as a queue of steps, from the way to the start to the win. init builds the widgets,
 * the loco processor and the landscape, and half a second later initConditions queues the steps.
 * Each frame, update runs the clock, sends the lever to the loco, lets the current step work and
 * then moves the displays and the landscape. Steps move on through PopFromConditionQueue, and an
 * empty queue wins. WonGame and LostGame both go through EndState, so the first decision stands.
 * Queued steps and the current step are each held by one retain, given back when they leave.
 */
#include "driving/cab/DrivingBaseScene.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/RailroadTrigger.h"
#include "content/SceneRouter.h"
#include "content/StateData.h"
#include "content/StateTypeRegistry.h"
#include "content/StoryData.h"
#include "driving/cab/BuiltInTrainSet.h"
#include "driving/cab/CabDashboard.h"
#include "driving/conditions/AIDriveToPositionCondition.h"
#include "driving/conditions/CountdownCondition.h"
#include "driving/controls/DriveKeyControl.h"
#include "driving/controls/ReverseController.h"
#include "driving/controls/SpeedController.h"
#include "driving/controls/TurboController.h"
#include "driving/widgets/DisplayTextImageViewController.h"
#include "driving/widgets/LifeViewController.h"
#include "driving/widgets/NextGoalViewController.h"
#include "driving/widgets/PrecisionViewController.h"
#include "driving/widgets/SpeedViewController.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "link/LocoDataProcessor.h"
#include "link/LocoDataProvider.h"
#include "link/Network.h"
#include "menus/frame/EmergencyStopNotice.h"
#include "menus/frame/MenuItemImageInImageFontSound.h"
#include "menus/frame/SoundItemSupport.h"
#include "menus/frame/TriggerButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

const char* const kNoEcho = "NotificationNoKeepAliveEchoReceived";
const char* const kBackOnTrack = "NotificationLocoBackOnTrack";
const char* const kBackground = "NOTIFICATION_APPLICATION_WILL_ENTER_BACKGROUND";
// onEnter adds no observers for this name or the trigger names below. They are listed here so that
// they can be removed when the last step is done.
const char* const kDetector = "NotificationGetLocoNetDetector";
const char* const kTriggerNames[] = {
    "NotificationRailroadTriggerAChanged", "NotificationRailroadTriggerBChanged",
    "NotificationRailroadTriggerCChanged", "NotificationRailroadTriggerDChanged",
    "NotificationRailroadTriggerEChanged"};

constexpr float kControlsSlideSeconds = 0.3f;

engine::Vec2 Origin() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

engine::Size Visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

// The result lives in a static, so it is still there after the driving scene has been replaced.
DrivingBaseScene::Result& LastResult() {
    static DrivingBaseScene::Result result;
    return result;
}

} // namespace

// The reference stays valid, but the next driving scene's init blanks what it refers to.
const DrivingBaseScene::Result& DrivingBaseScene::GetLastResult() {
    return LastResult();
}

DrivingBaseScene::DrivingBaseScene(StateData* state, LevelData* level) : m_state(state), m_level(level) {}

// After a normal exit the steps are already gone. This gives back the retains of a scene destroyed
// without one, and it does so without calling OnExitCondition.
DrivingBaseScene::~DrivingBaseScene() {
    for (BaseCondition* condition : m_conditions) {
        condition->release();
    }
    if (m_currentCondition != nullptr) {
        m_currentCondition->release();
    }
    // The turbo controller has no parent node, so the retain from BuildWidgets is what keeps it
    // alive and must be given back here.
    if (m_turboController != nullptr) {
        m_turboController->release();
    }
    DropOwnObservers();
}

std::string DrivingBaseScene::CabinImage(const StoryData* story, int locoType) {
    // Types 0 to 2 are indexes into the story's locos, so the range is checked before the array is
    // read.
    if (story == nullptr || locoType < 0 || locoType > 2) {
        return {};
    }
    return story->locos[static_cast<std::size_t>(locoType)].driverCabin;
}

bool DrivingBaseScene::init() {
    // Textures no longer in use go before the large cab pictures are loaded, so that both sets
    // need not be in memory together.
    engine::TextureCache::getInstance().removeUnusedTextures();
    GOD::Instance()->UnloadAllLoadedAudioFiles();
    // The state is checked first because the widgets and the clock read it without asking again.
    if (m_state == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    // The earlier round's result must not be taken for this one's. It is blanked only after the
    // checks, so a failed init leaves it alone.
    LastResult() = Result{};
    const engine::Size visible = Visible();
    // The point from which the landscape is laid out. On a screen 1024 wide it is x = 20 + 512 - 3
    // = 529 and y = 420.
    m_vanishingPoint = engine::Vec2(20.0f + visible.width * 0.5f - 3.0f, 380.0f + 40.0f);

    CreateNavigationButtons(false, false, false, false, true, true);
    if (MenuItemImageInImageFontSound* player = GetProfileButton()) {
        // The profile button stays in place but is greyed and cannot be pressed during a drive.
        player->setEnabled(false);
        player->setColor(engine::Color3B(128, 128, 128));
    }
    BuildWidgets();
    // The track is the level's own line's (a game's line, not the world's story).
    ShowBuiltInTrainSet(this,
                        m_level != nullptr && m_level->story != nullptr ? m_level->story : GetStoryData());
    if (BuiltInTrainSet* trainSet = BuiltInTrainSet::Current()) {
        // Each game sets out its own things; what an earlier drive left on the set is taken away.
        trainSet->ClearGameThings();
    }
    // This creates m_locoProcessor, which InitializeRails below and every update need.
    SetSelectedLocoType();
    // Until the delay is over there is no current step, and update runs without one. The call is
    // virtual, so a derived scene adds its own steps.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this] { initConditions(); })));
    AddDetectorButtons();
    if (const StoryData* story = GetStoryData(); story != nullptr && !story->drivingAmbienceSound.empty()) {
        // The ambience loops until onExit stops the effects.
        engine::AudioEngine::getInstance().playEffect(story->drivingAmbienceSound, true, 1.0f, 0.0f, 1.0f);
    }
    scheduleUpdate();
    // A driving time of 0 or less means no limit: updateTimer then does nothing and the speed view
    // shows endless time.
    m_timer = m_state->drivingTime;
    InitializeRails();
    return true;
}

// The order matters, as later widgets are placed from earlier ones: the goal and precision views
// from the speed view, the life view from the precision view. The dashboard needs the cabin
// sprite, and the key control needs both controllers.
void DrivingBaseScene::BuildWidgets() {
    const engine::Vec2 origin = Origin();
    const engine::Size visible = Visible();
    const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    const StoryData* story = GetStoryData();
    const float headerScreenHeight = GetHeader()->getContentSize().height * GetHeaderScale();
    const float dsf = GOD::Instance()->displayScaleFactor;

    m_textView = DisplayTextImageViewController::create(this);
    // Half the header's height is taken off to centre the text in the space below it. With 768
    // visible and a header of 68, y is 384 - 34 = 350, the middle of 0 to 700.
    m_textView->setPosition(centre.x, centre.y - headerScreenHeight / 2);
    addChild(m_textView, kTextViewZ);

    SetBackgroundImage(story != nullptr ? story->drivingBackground : std::string());
    engine::Sprite* track =
        SoundItemSupport::CreateSpriteOrEmpty(story != nullptr ? story->railMainPart : std::string());
    track->setPosition(centre);
    // A picture without width is left unscaled, as the division would fail. A track 2048 wide on a
    // screen 1024 wide gets a scale of 0.5.
    if (track->getContentSize().width > 0) {
        track->setScale(visible.width / track->getContentSize().width);
    }
    addChild(track, 0);
    m_driverCabin = SoundItemSupport::CreateSpriteOrEmpty(CabinImage(story, m_state->GetSelectedLocoType()));
    m_driverCabin->setPosition(centre);
    if (m_driverCabin->getContentSize().width > 0) {
        m_driverCabin->setScale(visible.width / m_driverCabin->getContentSize().width);
    }
    addChild(m_driverCabin, kCabinZ);
    m_dashboard = CabDashboard::create();
    // The unscaled size is right here: as the cabin's child, the dashboard is scaled again along
    // with it.
    m_dashboard->FitToCabin(m_driverCabin->getContentSize());
    m_driverCabin->addChild(m_dashboard);

    m_speedController = SpeedController::create();
    if (m_speedController != nullptr) {
        // The lever fills the height below the header. With 700 left and a lever 1400 high, the
        // scale is 0.5.
        m_speedController->setScale((visible.height - headerScreenHeight) /
                                    m_speedController->getContentSize().height);
        addChild(m_speedController, kControlsZ);
    }
    // The turbo button is made and placed but not put on screen: it would sit where the light
    // button of free driving sits, and no loco goes faster with it (each type's turbo top speed is
    // its top speed), so turbo stays off in every driving state.
    m_turboController = TurboController::create();
    if (m_turboController != nullptr) {
        // Without a parent to hold it, the new controller would be released with the autorelease
        // pool.
        m_turboController->retain();
        m_turboController->setScale(dsf);
        m_turboController->setPosition(origin.x + m_turboController->getContentSize().width / 2, centre.y);
        m_turboController->setVisible(m_state->showTurbo);
    }
    m_reverseController = ReverseController::create();
    if (m_reverseController != nullptr) {
        const engine::Size size = m_reverseController->getContentSize();
        m_reverseController->setScale(dsf);
        m_reverseController->setPosition(origin.x + size.width * dsf / 2, origin.y + size.height * dsf / 2);
        addChild(m_reverseController, kControlsZ);
    }
    // Hidden until a step needs them, so that the next showing counts as a change and slides the
    // lever in.
    SetSpeedControlsVisibile(false);
    m_keyControl = DriveKeyControl::create(m_speedController, m_reverseController);
    addChild(m_keyControl);

    m_speedView = SpeedViewController::create();
    const engine::Size speedSize = m_speedView->getContentSize();
    // Just below the header strip, which is drawn above every widget.
    m_speedView->setPosition(origin.x + speedSize.width / 2, origin.y + visible.height -
                                                                 speedSize.height / 2 -
                                                                 std::trunc(headerScreenHeight));
    m_speedView->setPrecisionLabel(m_state->precision);
    addChild(m_speedView, 30001);

    m_nextGoalView = NextGoalViewController::create();
    // Under the speed view rather than across its lower half, so its panel leaves the times readable;
    // placed by its top-left corner, as it is as wide as the goals it shows.
    m_nextGoalView->setPosition(origin.x, m_speedView->getPositionY() - speedSize.height / 2);
    addChild(m_nextGoalView, 30002);

    m_precisionView = PrecisionViewController::create("zeitlimit_voll.png", "", "zeitlimit_leer.png");
    // The field's rectangle is in the speed view's own coordinates, so the view's lower left
    // corner is added. With its centre at x = 100 and a width of 200, that corner is 0, and a
    // field ending at 150 puts the precision view at 150 plus the spacing.
    const engine::Rect timeField = m_speedView->GetTimeFieldRect();
    const engine::Vec2 speedOrigin(m_speedView->getPositionX() - speedSize.width / 2,
                                   m_speedView->getPositionY() - speedSize.height / 2);
    // Anchored at its left edge, the view grows to the right, away from the time field.
    m_precisionView->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_precisionView->setPosition(speedOrigin.x + timeField.getMaxX() + SpeedViewController::kSpacing,
                                 speedOrigin.y + timeField.getMidY());
    m_precisionView->setVisible(false);
    addChild(m_precisionView, 99999);

    GOD* god = GOD::Instance();
    const RuntimeData* runtime = GetRuntimeData();
    // Attempts are counted only in single-player and multiplayer games with runtime data, and
    // other drives show one life.
    const int lives = (god->IsSingleplayer() || god->IsMultiplayer()) && runtime != nullptr
                          ? runtime->GetAttemptsLeft()
                          : 1;
    m_lifeView = LifeViewController::create(lives);
    m_lifeView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The precision view's x is its left edge, so adding its width gives its right edge. Its room
    // is kept even while it is hidden.
    m_lifeView->setPosition(m_precisionView->getPositionX() + m_precisionView->getContentSize().width +
                                m_lifeView->getContentSize().width / 2 + 2 * SpeedViewController::kSpacing,
                            m_precisionView->getPositionY());
    addChild(m_lifeView, 100001);
}

void DrivingBaseScene::SetSelectedLocoType() {
    const int type = m_state->GetSelectedLocoType();
    m_locoData = LocoDataProvider::Instance().GetLocoDataByID(type);
    if (const StoryData* story = GetStoryData(); story != nullptr && type >= 0 && type <= 2) {
        m_slowDriveSound = story->locos[static_cast<std::size_t>(type)].slowSound;
        m_fastDriveSound = story->locos[static_cast<std::size_t>(type)].fastSound;
    }
    // An unknown type gets default loco data, so the processor exists in every case once this has
    // run.
    m_locoProcessor = std::make_unique<LocoDataProcessor>(m_locoData != nullptr ? *m_locoData : LocoData());
}

// Observers are added on entering, to match their removal in onExit. The callbacks hold a plain
// pointer to the scene, so they must not outlive it.
void DrivingBaseScene::onEnter() {
    Menu_BaseScene::onEnter();
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, kNoEcho, [this](engine::Ref* object) { NoLocoOnTrackNotification(object); });
    centre.addObserver(this, kBackOnTrack,
                       [this](engine::Ref* object) { LocoBackOnTrackNotification(object); });
    centre.addObserver(this, kBackground,
                       [this](engine::Ref* object) { ApplicationWillEnterBackground(object); });
}

// Runs from onExit and again from the destructor, which also covers a scene destroyed without
// leaving.
void DrivingBaseScene::DropOwnObservers() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    for (const char* name : {kNoEcho, kBackOnTrack, kBackground}) {
        centre.removeObserver(this, name);
    }
}

void DrivingBaseScene::onExit() {
    Menu_BaseScene::onExit();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    DropOwnObservers();
    // The processor is null until SetSelectedLocoType has run. Stopping here keeps the loco from
    // driving on without a scene to control it.
    if (m_locoProcessor) {
        m_locoProcessor->StopLoco();
    }
    // Steps still queued leave too, entered or not.
    while (!m_conditions.empty()) {
        BaseCondition* condition = m_conditions.front();
        // The step leaves the queue before its exit code runs, so a call back into the scene from
        // there cannot meet it again.
        m_conditions.pop_front();
        condition->OnExitCondition();
        condition->release();
    }
    if (m_currentCondition != nullptr) {
        BaseCondition* current = m_currentCondition;
        // Cleared first for the same reason: trigger changes during the exit must not reach a step
        // that is leaving.
        m_currentCondition = nullptr;
        current->OnExitCondition();
        current->release();
    }
}

// Only queues the common opening. A derived scene adds its own steps and then calls
// PopFromConditionQueue to begin.
void DrivingBaseScene::initConditions() {
    if (m_state->startPosition != RailroadTriggerPositionNone) {
        RailroadTrigger start;
        start.position = m_state->startPosition;
        start.name = m_state->startName;
        QueueCondition(AIDriveToPositionCondition::create(this, this, start));
    } else {
        // No drive to the start follows, so the last detector data is cleared instead.
        GOD::Instance()->ClearLastDetectorData();
    }
    QueueCondition(CountdownCondition::create(this, this));
}

void DrivingBaseScene::QueueCondition(BaseCondition* condition) {
    if (condition == nullptr) {
        return;
    }
    // Steps arrive autoreleased and would be gone before their turn. This retain stays with the
    // step as it moves from the queue to m_currentCondition.
    condition->retain();
    m_conditions.push_back(condition);
}

// Ends the current step and enters the next one, or wins the round when none is left. A step may
// call this from its own update, which is why callers hold an extra retain around it.
void DrivingBaseScene::PopFromConditionQueue() {
    if (!m_conditions.empty()) {
        BaseCondition* next = m_conditions.front();
        m_conditions.pop_front();
        if (m_currentCondition != nullptr) {
            BaseCondition* finished = m_currentCondition;
            m_currentCondition = nullptr;
            finished->OnExitCondition();
            finished->release();
        }
        // m_currentCondition is still null while the next step enters, so a trigger change
        // arriving now updates the occupancy but reaches no step.
        next->OnEnterCondition();
        m_currentCondition = next;
        return;
    }
    // The last step is done. It leaves first, so its labels and questions are gone before the
    // result opens.
    if (m_currentCondition != nullptr) {
        BaseCondition* finished = m_currentCondition;
        m_currentCondition = nullptr;
        finished->OnExitCondition();
        finished->release();
    }
    // From here on, a lost loco must no longer pause the finished drive or put its message over
    // it.
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    for (const char* name : {kDetector, kTriggerNames[0], kTriggerNames[1], kTriggerNames[2], kNoEcho,
                             kBackOnTrack, kBackground}) {
        centre.removeObserver(this, name);
    }
    m_locoProcessor->StopLoco();
    WonGame();
}

// GetLastResult shows a decided round only after this. A win carries no reason.
void DrivingBaseScene::EndState(bool won, const std::string& reason) {
    // Once decided, the state stays decided: the result screen replaces the scene at the end of the
    // frame, and until then neither the timer nor a step may decide again.
    m_ended = true;
    LastResult() = Result{true, won, reason};
}

void DrivingBaseScene::WonGame() {
    // A step may finish in the same frame in which something else has already decided the round.
    if (m_ended) {
        return;
    }
    EndState(true, {});
    // A story goes on to its own win scene, and other games value the round by state type.
    if (GOD::Instance()->IsStory()) {
        SceneRouter::Instance()->OpenDrivingWinScene(m_level);
    } else {
        OpenValuationScreen();
    }
}

// Looks up the valuation screen in the state type's registry row. A missing state, row or factory,
// or a factory that returns null, is logged and no scene is opened; the log shows -1 for a missing
// state.
void DrivingBaseScene::OpenValuationScreen() {
    const StateTypeRow* row =
        m_state != nullptr ? StateTypeRegistry::Instance()->Find(m_state->type) : nullptr;
    engine::Scene* valuation =
        row != nullptr && row->createValuationScreen
            ? row->createValuationScreen(m_level, RoundResult{m_totalStoppingTime, m_timer})
            : nullptr;
    if (valuation == nullptr) {
        std::cout << "scene: valuation of state type "
                  << (m_state != nullptr ? static_cast<int>(m_state->type) : -1) << std::endl;
        return;
    }
    engine::Director::getInstance()->replaceScene(valuation);
}

void DrivingBaseScene::LostGame(std::string reason) {
    if (m_ended) {
        return;
    }
    // Marked as ended before the loco stops and the next scene opens, so nothing called from there
    // can decide the round again.
    EndState(false, reason);
    m_locoProcessor->StopLoco();
    if (GOD::Instance()->IsStory()) {
        SceneRouter::Instance()->OpenDrivingLostScene(m_level, reason);
    } else {
        SceneRouter::Instance()->OpenDrivingPracticeTryItAgain(m_level, reason);
    }
}

// The dashboard and the lost-loco check run in every state, the rest only while the drive is
// going. The clock comes before the lever and the step, so a drive whose time is up takes no
// further command.
void DrivingBaseScene::update(float dt) {
    Menu_BaseScene::update(dt);
    UpdateDashboard(dt);
    if (m_lostLocoLabel != nullptr) {
        SetAIDriveLabelVisible(false);
        // The connection is also polled while the message shows, so the drive resumes even if no
        // back-on-track notification arrives.
        if (Network::Instance().isConnectedWithLoco()) {
            LocoBackOnTrackNotification(nullptr);
        }
    }
    if (m_paused || m_ended || m_emergencyStopped) {
        return;
    }
    updateTimer(dt);
    // The clock may just have lost the game, and then neither the lever nor a step may act any
    // more.
    if (m_ended) {
        return;
    }
    UpdateDriveSound();
    updateSpeedViewControllersTime();
    const bool turbo = m_turboController != nullptr && m_turboController->GetTurboEnabled();
    if (m_speedControlActive && m_speedController != nullptr) {
        // Without a reverse controller the direction is true.
        const bool direction = m_reverseController != nullptr ? m_reverseController->GetDirection() : true;
        m_locoProcessor->speedControlAction(m_speedController->GetAction(), m_speedController->GetValue(),
                                            m_locoData, direction, turbo);
    }
    if (m_currentCondition != nullptr) {
        // The step may pop itself and be released inside; keep it until it has returned.
        BaseCondition* running = m_currentCondition;
        running->retain();
        running->UpdateCondition(dt);
        running->release();
    }
    // Read after the lever and the step have acted, so the display and the landscape below use
    // this frame's speed.
    m_speedView->setCurrentSpeed(m_locoProcessor->getLocoSpeedKMHString(turbo));
    UpdateRailRoad(dt, m_locoProcessor->getKmh(turbo));
    UpdateProp(dt, m_locoProcessor->getKmh(turbo));
}

void DrivingBaseScene::updateTimer(float dt) {
    // The clock stands while the speed control is off. The check for 0 also makes the time run out
    // only once.
    if (m_timer <= 0.0f || !m_speedControlActive) {
        return;
    }
    m_timer -= dt;
    // With 0.010 seconds left and a frame of 0.016, the timer goes to -0.006 and the drive is
    // lost.
    if (m_timer <= 0.0f) {
        DrivingTimeRanOut();
    }
}

void DrivingBaseScene::DrivingTimeRanOut() {
    LostGame(Localization::Instance()->Localize("lost_due_driving_time"));
}

void DrivingBaseScene::updateSpeedViewControllersTime() {
    // The state's limit is tested, not the timer, so a clock that has run out shows 0 instead of
    // endless time.
    if (m_state->drivingTime <= 0.0f) {
        m_speedView->setTimeEndless();
    } else {
        m_speedView->setTimeLabel(std::max(m_timer, 0.0f));
    }
}

void DrivingBaseScene::PlayLoopSound(const std::string& file, float gain) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // A negative id means that no loop is playing yet. The old loop is stopped first so that two
    // engine sounds do not overlap.
    if (m_currentLoopSoundId >= 0) {
        audio.stopEffect(static_cast<unsigned int>(m_currentLoopSoundId));
    }
    m_currentLoopSound = file;
    m_currentLoopSoundId = static_cast<int>(audio.playEffect(file, true, 1.0f, 0.0f, gain));
}

void DrivingBaseScene::UpdateDriveSound() {
    const int kmh = m_locoProcessor->getKmh(false);
    // Comparing file names starts a loop only when the speed crosses the limit, not in every
    // frame. A speed of exactly kFastSoundKmh still belongs to the slow sound.
    if (kmh > kFastSoundKmh && m_currentLoopSound != m_fastDriveSound) {
        PlayLoopSound(m_fastDriveSound, 0.6f);
    } else if (kmh <= kFastSoundKmh && m_currentLoopSound != m_slowDriveSound) {
        PlayLoopSound(m_slowDriveSound, 0.4f);
    }
}

void DrivingBaseScene::UpdateDashboard(float dt) {
    // Also while paused: the needle of a loco stopped by a lost station or the emergency stop falls
    // to 0 with it.
    const float top = m_locoProcessor->getLocoData().GetHalvorMaxSpeed(false);
    // A share of the top speed without turbo: 40 of 80 gives 0.5. A loco without a top speed rests
    // at 0 instead of dividing by it.
    const float speed = top > 0.0f ? m_locoProcessor->getSpeed() / top : 0.0f;
    const bool leverDrives = m_speedControlActive && !m_paused && !m_emergencyStopped && !m_ended &&
                             m_speedController != nullptr;
    // When the lever does not drive the loco, its needle is sent to neutral, wherever the lever
    // itself stands.
    m_dashboard->Update(dt, speed, leverDrives ? m_speedController->GetValue() : 0.0f);
}

// Common path of the five trigger handlers: it records the occupancy and tells the current step.
void DrivingBaseScene::TriggerChanged(RailroadTriggerPosition position, engine::Ref* occupied) {
    const auto* flag = dynamic_cast<const engine::BoolValue*>(occupied);
    // A missing object, or one that is not a BoolValue, counts as not occupied.
    const bool value = flag != nullptr && flag->get();
    // Stored before the step is told, so a step that asks IsTriggerOccupied gets the new value.
    m_triggerOccupancy[static_cast<std::size_t>(position)] = value;
    if (m_currentCondition != nullptr) {
        BaseCondition* running = m_currentCondition;
        // The step may pop itself when it hears of the trigger, and this keeps it alive until the
        // call returns.
        running->retain();
        running->RailroadTriggerChanged(position, value);
        running->release();
    }
}

void DrivingBaseScene::RailroadTriggerAChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerAChanged(occupied);
    TriggerChanged(RailroadTriggerPositionA, occupied);
}

void DrivingBaseScene::RailroadTriggerBChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerBChanged(occupied);
    TriggerChanged(RailroadTriggerPositionB, occupied);
}

void DrivingBaseScene::RailroadTriggerCChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerCChanged(occupied);
    TriggerChanged(RailroadTriggerPositionC, occupied);
}

void DrivingBaseScene::RailroadTriggerDChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerDChanged(occupied);
    TriggerChanged(RailroadTriggerPositionD, occupied);
}

void DrivingBaseScene::RailroadTriggerEChanged(engine::Ref* occupied) {
    Menu_BaseScene::RailroadTriggerEChanged(occupied);
    TriggerChanged(RailroadTriggerPositionE, occupied);
}

// While the text is up the game stands and input is blocked, and both are lifted together when it
// goes.
void DrivingBaseScene::DisplayTextImageViewVisabilityChanged(bool visible) {
    PauseGame(visible);
    GOD::Instance()->inputBlocked = visible;
}

bool DrivingBaseScene::IsTriggerOccupied(RailroadTriggerPosition position) const {
    // Positions index the occupancy array, so a value outside A to E, such as none, is answered
    // with false before the array is read.
    if (position < RailroadTriggerPositionA || position > RailroadTriggerPositionE) {
        return false;
    }
    return m_triggerOccupancy[static_cast<std::size_t>(position)];
}

void DrivingBaseScene::SetAIDriveLabelVisible(bool visible) {
    // Only the computer's drive has this label, and during other steps the call does nothing.
    if (auto* drive = dynamic_cast<AIDriveToPositionCondition*>(m_currentCondition)) {
        drive->SetLabelVisible(visible);
    }
}

void DrivingBaseScene::NoLocoOnTrackNotification(engine::Ref*) {
    // The notification can come again while the loco is missing. The message is made and spoken
    // once, but the pause and the stop below are repeated each time.
    if (m_lostLocoLabel == nullptr) {
        m_lostLocoLabel =
            engine::Label::createWithTTF(Localization::Instance()->Localize("loco_lost"), "Roboto-Black.ttf",
                                         35, engine::Size::ZERO, engine::TextHAlignment::CENTER);
        m_lostLocoLabel->setName("loco_lost");
        m_lostLocoLabel->setTextColor(engine::Color4B(255, 0, 0, 255));
        const engine::Vec2 origin = Origin();
        const engine::Size visible = Visible();
        m_lostLocoLabel->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(m_lostLocoLabel, kLostLocoZ);
        // The computer's driving label gives way to the message, and LocoBackOnTrackNotification
        // shows it again.
        SetAIDriveLabelVisible(false);
        SpeakText("loco_lost.mp3");
    }
    PauseGame(true);
    // The game is paused, so the loco stands; back on track, the child's lever starts it again only
    // from neutral. The computer drive starts off again by itself.
    m_locoProcessor->StopLoco();
    if (m_speedController != nullptr) {
        m_speedController->HoldUntilNeutral();
    }
}

// Reached by the notification or by the poll in update. The pointer check keeps a second call from
// removing the message twice.
void DrivingBaseScene::LocoBackOnTrackNotification(engine::Ref*) {
    if (m_lostLocoLabel != nullptr) {
        m_lostLocoLabel->removeFromParent();
        m_lostLocoLabel = nullptr;
        SetAIDriveLabelVisible(true);
        SpeakText("");
    }
    PauseGame(false);
}

void DrivingBaseScene::ApplicationWillEnterBackground(engine::Ref*) {
    m_locoProcessor->StopLoco();
}

void DrivingBaseScene::EmergencyStopPressed() {
    // The stop comes before any check, so it works even when the round is already decided.
    m_locoProcessor->StopLoco();
    if (m_speedController != nullptr) {
        // The lever goes back to neutral, so the loco does not start off again at the old setting
        // when the notice is closed.
        m_speedController->SetLeverValue(0.0f);
    }
    if (m_ended) {
        return;
    }
    // Kept apart from m_paused: a loco coming back on track ends the pause but must not lift the
    // emergency stop. Only the notice's callback does that.
    m_emergencyStopped = true;
    ShowEmergencyStopNotice(EmergencyStopNotice::createPaused([this] { m_emergencyStopped = false; }));
}

void DrivingBaseScene::SetSpeedControlsVisibile(bool visible) {
    // Asking for the state already shown does nothing, so the lever does not slide in again.
    if (m_speedController == nullptr || m_speedController->isVisible() == visible) {
        return;
    }
    m_speedController->setVisible(visible);
    if (m_reverseController != nullptr) {
        // The reverse control appears only when the state allows it, but it is hidden along with
        // the lever in every case.
        m_reverseController->setVisible(visible && (!visible || m_state->showReverse));
    }
    if (!visible) {
        return;
    }
    const engine::Vec2 origin = Origin();
    const engine::Size visibleSize = Visible();
    const float halfWidth = m_speedController->getContentSize().width * m_speedController->getScaleX() *
                            GOD::Instance()->displayScaleFactor * 0.5f;
    const float headerScreenHeight = GetHeader()->getContentSize().height * GetHeaderScale();
    const float y = origin.y + (visibleSize.height - headerScreenHeight) / 2;
    // A slide still running would pull the lever away from its new starting place.
    m_speedController->stopAllActions();
    // Starts just beyond the right edge and ends just inside it. On a screen 1024 wide with a half
    // width of 50, x goes from 1074 to 974.
    m_speedController->setPosition(origin.x + visibleSize.width + halfWidth, y);
    m_speedController->runAction(engine::MoveTo::create(
        kControlsSlideSeconds, engine::Vec2(origin.x + visibleSize.width - halfWidth, y)));
}

// The counterpart of enableAllUIElements: controls, speed control, pause and navigation buttons
// are switched together, so calls should come in pairs.
void DrivingBaseScene::disableAllUIElements() {
    SetSpeedControlsVisibile(false);
    ActivateSpeedControler(false);
    PauseGame(true);
    CreateNavigationButtons(false, false, false, false, false, false);
}

void DrivingBaseScene::enableAllUIElements() {
    SetSpeedControlsVisibile(true);
    ActivateSpeedControler(true);
    PauseGame(false);
    CreateNavigationButtons(false, false, false, false, true, true);
}

// The precision view and the speed view's own precision label take turns, so the precision is not
// shown twice.
void DrivingBaseScene::PrecisionViewControllerSetVisible(bool visible) {
    m_precisionView->setVisible(visible);
    m_speedView->SetPrecisionLabelVisible(!visible);
}

RuntimeData* DrivingBaseScene::GetRuntimeData() const {
    return GOD::Instance()->GetCurrentPlayersRuntimeData();
}

// Takes over the player's chosen loco. Without runtime data, or with a type the provider does not
// know, the loco data and the cabin both stay as they are.
void DrivingBaseScene::SetLocoDataAndDriverCabinAccordingToCurrentPlayer() {
    const RuntimeData* runtime = GetRuntimeData();
    if (runtime == nullptr) {
        return;
    }
    const int type = runtime->selectedLocoType;
    LocoData* loco = LocoDataProvider::Instance().GetLocoDataByID(type);
    if (loco == nullptr) {
        return;
    }
    m_locoData = loco;
    m_driverCabin->setTexture(CabinImage(GetStoryData(), type));
}

void DrivingBaseScene::addLightButton() {
    // A second call must not add another button over the first.
    if (m_lightButton != nullptr) {
        return;
    }
    m_lightButton = TriggerButton::createWithIcon(Localization::Instance()->Localize("light"),
                                                  [this](engine::Ref* sender) { LightButtonPressed(sender); },
                                                  "btn_light_off.png", "btn_light_on.png");
    m_lightButton->setName("light");
    engine::Menu* menu = engine::Menu::create(m_lightButton);
    // The button sits at the menu's origin, so the menu's position is the button's centre. A
    // margin of 20 and a width of 80 put it at x = 60, its left edge 20 from the screen's edge.
    m_lightButton->setPosition(0, 0);
    const engine::Vec2 origin = Origin();
    // Clear of the screen's edge by a finger's margin.
    menu->setPosition(origin.x + kLightButtonMargin + m_lightButton->getContentSize().width / 2,
                      origin.y + Visible().height / 2);
    addChild(menu, 100000);
    // The light key runs the same handler as the button, so the two cannot disagree about the
    // light's state.
    m_keyControl->SetLightAction([this] { LightButtonPressed(m_lightButton); });
}

void DrivingBaseScene::LightButtonPressed(engine::Ref*) {
    // The new state comes from the button itself, not from an answer of the loco.
    const bool active = !m_lightButton->isActive();
    m_lightButton->setActive(active);
    if (active) {
        Network::Instance().TurnLightOn();
    } else {
        Network::Instance().TurnLightOff();
    }
}

void DrivingBaseScene::UpdateRailRoad(float dt, int kmh) {
    // The loco's direction is asked anew in each call, so the landscape turns round with it.
    m_landscape->UpdateRailRoad(dt, kmh, m_locoProcessor->getDirection());
}

void DrivingBaseScene::SpawnRailRoadPart() {
    m_landscape->SpawnRailRoadPart(m_locoProcessor->getDirection());
}

void DrivingBaseScene::UpdateProp(float dt, int kmh) {
    m_landscape->UpdateProp(dt, kmh, m_locoProcessor->getDirection());
}

void DrivingBaseScene::SpawnRandomProp() {
    m_landscape->SpawnRandomProp(m_locoProcessor->getDirection());
}

// Needs the vanishing point and the loco processor, so init calls it last. Updates use m_landscape
// without a check and rely on this having run.
void DrivingBaseScene::InitializeRails() {
    m_landscape = RailRoadLandscape::create(GetStoryData(), m_vanishingPoint);
    // The ground below the track picture (0), just above the scene's background; the rails'
    // overlays above the track, below the cabin.
    addChild(m_landscape, kLandscapeZ);
    // The overlay is added to the scene separately, as the track picture has to lie between it and
    // the ground.
    addChild(m_landscape->GetOverlay(), kLandscapeOverlayZ);
    // Filled before the first frame, so the drive does not begin in an empty landscape.
    m_landscape->Prefill(m_locoProcessor->getDirection());
}
