/*
 * Turns a round's results into points, adds them to the current player's total and shows the
 * breakdown, the earned hearts and the ranking. After init, SetResults stores the results, scores
 * them through CalculatePoints and fills the popup; onEnter then grants the hearts and draws the
 * ranking. OK stores the player's next level, passes the turn and starts the level of whoever is
 * then current, or opens the final scores. Totals, attempts and levels live in the RuntimeData
 * reached through GOD, so they outlast this screen.
 */
#include "driving/results/ValuationScreen.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/StoryData.h"
#include "driving/results/DrivingPractice_EndValuationScreen.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "menus/frame/PopupController.h"
#include "menus/frame/SoundItemSupport.h"
#include "players/profiles/PlayerProfileData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

engine::Vec2 Origin() {
    return engine::Director::getInstance()->getVisibleOrigin();
}

// A node without height, such as an empty sprite, keeps its scale, which avoids a division by
// zero.
void ScaleToHeight(engine::Node* node, float height) {
    if (node->getContentSize().height > 0) {
        node->setScale(height / node->getContentSize().height);
    }
}

} // namespace

// Smaller shares score higher, in steps of a tenth: 0.05 gives 10 points, 0.25 gives 8, 0.95 gives
// 1, and 1 or more gives 0. The limits are exclusive, so a share of exactly 0.1f already drops to
// 9.
int ValuationScreen::PointsForShare(float share) {
    static constexpr std::array<float, 10> kLimits = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                                      0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    for (size_t i = 0; i < kLimits.size(); ++i) {
        if (share < kLimits[i]) {
            return 10 - static_cast<int>(i);
        }
    }
    return 0;
}

RuntimeData* ValuationScreen::GetRuntimeData() const {
    return GOD::Instance()->GetCurrentPlayersRuntimeData();
}

// The level's id doubles as its points: id 7 is worth 7. Without results or a level it is 0.
int ValuationScreen::GetPointsForLevel() const {
    const RuntimeData* runtime = GetRuntimeData();
    return runtime != nullptr && runtime->level != nullptr ? runtime->level->id : 0;
}

int ValuationScreen::GetPointsForLevelx10() const {
    return 10 * GetPointsForLevel();
}

int ValuationScreen::GetPointsForHeartsLeft() const {
    const RuntimeData* runtime = GetRuntimeData();
    return runtime != nullptr ? runtime->GetAttemptsLeft() : 0;
}

int ValuationScreen::GetPointsPrecision() const {
    const RuntimeData* runtime = GetRuntimeData();
    if (runtime == nullptr || runtime->level == nullptr || !runtime->level->state) {
        return 0;
    }
    const StateData& state = *runtime->level->state;
    // The precision counts per stop: two stops at 1.5 allow 3 seconds, and a result of 0.7 is then
    // a share of 0.23, worth 8 points. The minimum of 1 prevents a division by zero without
    // targets and softens very fine settings: one stop at 0.3 is measured against 1 second.
    const float allowed = std::max(1.0f, static_cast<float>(state.targets.size()) * state.precision);
    return PointsForShare(m_precisionResult / allowed);
}

int ValuationScreen::GetPointsTime() const {
    const RuntimeData* runtime = GetRuntimeData();
    if (runtime == nullptr || runtime->level == nullptr || !runtime->level->state ||
        runtime->level->state->drivingTime == 0.0f) {
        return 0;
    }
    const float drivingTime = runtime->level->state->drivingTime;
    // The share is the time used, not the time left: with 15 of 20 seconds left it is 0.25, worth
    // 8 points. More time left than the drive allowed counts as none used and gives 10.
    return PointsForShare(std::max(0.0f, drivingTime - m_timeResult) / drivingTime);
}

// One point per full second left: 7.9 gives 7, and a negative rest gives 0.
int ValuationScreen::GetPointsTimeForEachSecond() const {
    return m_timeResult > 0.0f ? static_cast<int>(std::trunc(m_timeResult)) : 0;
}

// Call it once per round, after init: it adds to the player's running total, and the popup must
// already exist. The order inside matters too, because CalculatePoints reads the stored results
// and the valuation text reads the new total.
void ValuationScreen::SetResults(float precisionResult, float timeResult) {
    m_precisionResult = precisionResult;
    m_timeResult = timeResult;
    m_points = CalculatePoints();
    if (RuntimeData* runtime = GetRuntimeData()) {
        runtime->points += m_points;
    }
    if (PopupController* popup = GetPopupController()) {
        // The hearts this round earns get a row of their own between the text and the OK.
        const int earned = std::max(0, GetEarnedHearts());
        // Without earned hearts the room is zero in both directions, so the message keeps no empty
        // row.
        const engine::Size heart = earned > 0 ? BigHeartSize() : engine::Size::ZERO;
        popup->SetRoomBelowText(engine::Size(heart.width * static_cast<float>(earned), heart.height));
        popup->SetTitleAndDescription(Localization::Instance()->Localize("win"), GetValuationString(),
                                      AsCustomCallback(), 30.0f);
    }
    // The points are read from the screen; the child hears the praise.
    SpeakText("win.mp3");
}

engine::Size ValuationScreen::BigHeartSize() {
    const engine::Sprite* heart = engine::Sprite::create(kBigHeartImage);
    return heart != nullptr ? heart->getContentSize() : engine::Size::ZERO;
}

void ValuationScreen::onEnter() {
    DrivingWinScene::onEnter();
    // Hearts come before the ranking, which draws the attempts left and so already shows the new
    // ones.
    EarnHearts();
    CreateRanksViews();
}

void ValuationScreen::EarnHearts() {
    const int earned = std::max(0, GetEarnedHearts());
    // The attempts are granted even when there is no popup to show the hearts in.
    if (RuntimeData* runtime = GetRuntimeData()) {
        runtime->EarnAttempts(earned, -1);
    }
    PopupController* popup = GetPopupController();
    if (earned == 0 || popup == nullptr) {
        return;
    }
    engine::Node* hearts = engine::Node::create();
    hearts->setName("earnedHearts");
    engine::Size heart;
    for (int i = 0; i < earned; ++i) {
        engine::Sprite* picture = SoundItemSupport::CreateSpriteOrEmpty(kBigHeartImage);
        heart = picture->getContentSize();
        // Hearts stand side by side from the node's origin. Three of width 40 have their centres
        // at 20, 60 and 100; moving the node left by 60 puts them at -40, 0 and 40 around the
        // row's centre.
        picture->setPosition((static_cast<float>(i) + 0.5f) * heart.width, 0.0f);
        hearts->addChild(picture);
    }
    // Centred in the row the message keeps free for them.
    const engine::Vec2 row = popup->GetRoomBelowTextCentre();
    hearts->setPosition(row.x - static_cast<float>(earned) * heart.width / 2, row.y);
    addChild(hearts, kHeartsZ);
}

void ValuationScreen::CreateRanksViews() {
    const engine::Vec2 origin = Origin();
    const std::vector<GOD::PlayerRuntimeDataContainer> players =
        GOD::Instance()->GetSortedPlayerRuntimeDataContainer();
    // Under the header at the left, best on top: the bottom corners are where the characters stand.
    const float titleY = GetAreaBelowHeader().getMaxY() - 25.0f;
    // Rows are built upwards from the lowest, so the sorted list has to run from worst to best.
    // With three players they lie 100, 70 and 40 below the title, whatever the number the best
    // stays 40 below it.
    const float lowestY = titleY - 10.0f - 30.0f * static_cast<float>(players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        const RuntimeData* runtime = players[i].runtimeData;
        const float y = lowestY + 30.0f * static_cast<float>(i);
        engine::Label* score =
            engine::Label::createWithTTF(std::to_string(runtime != nullptr ? runtime->points : 0), kFont,
                                         25.0f, engine::Size::ZERO, engine::TextHAlignment::CENTER);
        // White over the result picture's sky and meadow: the edge keeps it readable on both.
        SoundItemSupport::EdgeCaption(score);
        const float width = score->getContentSize().width;
        // This lines the scores up at a common left edge, 35 from the screen's, which leaves room
        // for the badge before them.
        const float x = origin.x + 25.0f + width / 2 + 10.0f;
        score->setName("rank" + std::to_string(i));
        score->setPosition(x, y);
        addChild(score, kRanksZ);

        engine::Sprite* badge = SoundItemSupport::CreateSpriteOrEmpty(kBadgeImage);
        ScaleToHeight(badge, 25.0f);
        badge->setPosition(origin.x + 12.0f, y);
        if (players[i].player != nullptr) {
            badge->setColor(players[i].player->color);
        }
        addChild(badge, kRanksZ);

        // The small hearts follow the score's right edge at steps of 7, the height they are scaled
        // to.
        const int attempts = runtime != nullptr ? std::max(0, runtime->GetAttemptsLeft()) : 0;
        for (int k = 0; k < attempts; ++k) {
            engine::Sprite* heart = SoundItemSupport::CreateSpriteOrEmpty(kHeartImage);
            ScaleToHeight(heart, 7.0f);
            heart->setPosition(x + width / 2 + 7.0f * static_cast<float>(k + 1), y);
            addChild(heart, kRanksZ);
        }
    }
    engine::Label* title =
        engine::Label::createWithTTF(Localization::Instance()->Localize("score"), kFont, 25.0f);
    SoundItemSupport::EdgeCaption(title);
    title->setPosition(origin.x + 8.0f + title->getContentSize().width / 2, titleY);
    addChild(title, kRanksZ);
}

// A fixed next level comes first. A story stops there, so its last level gives null, while a game
// draws a random round instead. GOD takes over ownership of the drawn level, and the caller gets a
// plain pointer it must not delete.
LevelData* ValuationScreen::NextLevel(LevelData* level) const {
    if (level == nullptr) {
        return nullptr;
    }
    if (level->nextLevel != nullptr || GOD::Instance()->IsStory()) {
        return level->nextLevel;
    }
    std::unique_ptr<LevelData> random = LevelData::RandomLevel(level);
    if (!random) {
        return nullptr;
    }
    // The game keeps the drawn round, not the line: the next game starts from the line's own levels.
    return GOD::Instance()->AdoptDrawnLevel(std::move(random));
}

// If no end scene can be made, the current one stays.
void ValuationScreen::OpenEndScreen(LevelData* level) {
    if (engine::Scene* end = DrivingPractice_EndValuationScreen::createScene(level)) {
        engine::Director::getInstance()->replaceScene(end);
    }
}

void ValuationScreen::CustomCallbackCall() {
    GOD* god = GOD::Instance();
    RuntimeData* runtime = GetRuntimeData();
    // Remembered now because the player's level is overwritten below, and the end screen needs the
    // one that was played.
    LevelData* played = runtime != nullptr && runtime->level != nullptr ? runtime->level : GetLevel();
    LevelData* next = NextLevel(played);
    if (next == nullptr && !god->IsStory()) {
        OpenEndScreen(played);
        return;
    }
    // Stored before the turn passes on, so it goes to the player who finished this round. In a
    // story it may be null, which the check after the change of turn catches.
    if (runtime != nullptr) {
        runtime->level = next;
    }
    god->SetNextPlayerAsCurrentPlayer();
    RuntimeData* current = god->GetCurrentPlayersRuntimeData();
    if (god->IsGameOver() || current == nullptr || current->level == nullptr) {
        OpenEndScreen(played);
        return;
    }
    // This is the current player's own level, which after a change of turn need not be the one
    // drawn above.
    current->level->StartLevel();
}

// The singular is for exactly 1; 0 takes the plural.
std::string ValuationScreen::PointsText(int count) {
    return std::to_string(count) + " " + Localization::Instance()->Localize(count == 1 ? "point" : "points");
}
