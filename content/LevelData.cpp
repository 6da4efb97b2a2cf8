/*
 * Builds a level from XML and leads the player through it. StartLevel clears the progress flags
 * and calls GoToNextState with null; a call with a finished part picks what follows: explanations,
 * loco choice, task, end animation, then the next level or the end of the line. Progress is one
 * number per save point key in UserDefault, raised by UnlockLevel and FinishLine and compared by
 * IsUnlocked. The static functions build a follow-up level from an existing one.
 */
#include "content/LevelData.h"

#include "content/GameStateQueries.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StateDataProvider.h"
#include "content/StateTypeRegistry.h"
#include "content/StoryData.h"
#include "engine/services/UserDefault.h"
#include "players/profiles/PlayerProfileData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace {

std::string SignedInPlayerId() {
    const PlayerProfileData* player = GameStateQueries::Current()->GetSignedInPlayer();
    return player != nullptr ? player->playerId : std::string();
}

} // namespace

void LevelData::Print() {
    std::cout << "Level " << id << " \"" << name << "\" state "
              << (state ? state->typeName : std::string("none")) << std::endl;
}

void LevelData::SerializeAttributes() {
    if (attributes.count("id") != 0) {
        id = StringToInt(attributes["id"]);
    }
    name = AttributeValue("name");
    if (attributes.count("newFeature") != 0) {
        newFeature = StringToInt(attributes["newFeature"]);
    }
    hideInLevelOverview = StringToBool(AttributeValue("hideInLevelOverview"));
}

// A second start animation, end animation or state replaces the first. An animation whose type is
// neither empty, start nor end is dropped, and so are children with other names.
void LevelData::SerializeChildNode(std::string childName, tinyxml2::XMLElement* child) {
    if (childName == "animation") {
        auto animation = std::make_unique<AnimationData>();
        animation->ParseXMLElement(child);
        if (animation->IsStartAnimation()) {
            startAnimation = std::move(animation);
        } else if (animation->IsEndAnimation()) {
            endAnimation = std::move(animation);
        }
    } else if (childName == "onlyTriggerInTrigger") {
        triggerPositions.push_back(StringToRailroadTriggerPosition(ElementText(child)));
    } else if (childName == "state") {
        const char* type = child->Attribute("type");
        std::unique_ptr<StateData> created =
            StateDataProvider::Instance()->CreateStateData(type != nullptr ? type : "");
        if (created) {
            // The back pointer is set before parsing, so the state can already reach its level
            // while its own element is read.
            created->level = this;
            created->ParseXMLElement(child);
            state = std::move(created);
        }
    }
}

bool LevelData::IsSkippedByTrigger() const {
    if (triggerPositions.empty()) {
        return false;
    }
    const int occupied = GameStateQueries::Current()->GetLastOccupiedPosition();
    if (occupied == -1) {
        return false;
    }
    // With stations 1 and 3 listed, a last report of 2 skips the level and a report of 3 plays it.
    return std::none_of(triggerPositions.begin(), triggerPositions.end(),
                        [occupied](RailroadTriggerPosition p) { return static_cast<int>(p) == occupied; });
}

// The argument is compared by address with the level's own parts, and null means that the level
// has just begun. The parts must therefore stay in place while the level is played. Every branch
// that opens a scene returns at once, so one call opens one scene.
void LevelData::GoToNextState(XMLObject* finished) {
    // A level tied to other stations is skipped; the last level of a line has nowhere to skip to
    // and is played instead.
    if (finished == nullptr && nextLevel != nullptr && IsSkippedByTrigger()) {
        nextLevel->StartLevel();
        return;
    }
    if (startAnimation && finished == nullptr) {
        newFeatureShown = false;
        firstGameShown = false;
        OpenAnimation(startAnimation.get());
        return;
    }
    const bool afterStartOrNothing = finished == nullptr || finished == startAnimation.get();
    if (state) {
        if (!firstGameShown && id == 1 && story != nullptr && story->storyid == 0) {
            // The flag is set before the scene opens, so a further call with the same finished
            // part gets past this branch. The same holds for newFeatureShown below.
            firstGameShown = true;
            SceneRouter::Instance()->OpenExplanationScene(finished, this, 1);
            return;
        }
        if (newFeature != -1 && !newFeatureShown) {
            newFeatureShown = true;
            const std::string playerId = SignedInPlayerId();
            engine::UserDefault& settings = engine::UserDefault::getInstance();
            settings.setBoolForKey(playerId + "NewFeature" + std::to_string(newFeature), true);
            settings.flush();
            SceneRouter::Instance()->OpenExplanationScene(finished, this, newFeature);
            return;
        }
        const GameStateQueries* god = GameStateQueries::Current();
        if (god->HasGameSetup() && (god->IsStory() || god->IsFreeDriving()) &&
            state->GetSelectedLocoType() == LocoTypeNone) {
            SceneRouter::Instance()->OpenLocoSelectionScene(finished, this);
            return;
        }
        if (afterStartOrNothing) {
            const StateTypeRow* row = StateTypeRegistry::Instance()->Find(state->type);
            if (row != nullptr && row->opensBalancingExplanation) {
                SceneRouter::Instance()->OpenBalancingExplanation(this);
            } else {
                SceneRouter::Instance()->OpenTaskScene(this);
            }
            return;
        }
    }
    // With a state present, afterStartOrNothing has already led to a return above, so the first
    // half only serves levels without a state. A finished end animation matches neither half and
    // falls through to the next level.
    if (endAnimation && (afterStartOrNothing || finished == state.get())) {
        OpenAnimation(endAnimation.get());
        return;
    }
    if (nextLevel != nullptr) {
        nextLevel->StartLevel();
        return;
    }
    FinishLine();
}

void LevelData::OpenAnimation(AnimationData* animation) {
    SceneRouter::Instance()->OpenAnimationScene(this, animation);
}

void LevelData::FinishLine() {
    if (story != nullptr) {
        const std::string key = story->GetLastSavePointKey(SignedInPlayerId());
        engine::UserDefault& settings = engine::UserDefault::getInstance();
        // With 12 stored the value becomes 13, so IsUnlocked then holds for ids up to 13.
        settings.setIntegerForKey(key, settings.getIntegerForKey(key, 0) + 1);
        settings.flush();
    }
    SceneRouter::Instance()->PopToRootScene();
}

// The loco choice and the flags are reset before GoToNextState, which reads them. If this level is
// skipped, the next one starts and unlocks itself inside that call; unlocking the lower id
// afterwards changes nothing, because UnlockLevel only raises the value.
void LevelData::StartLevel() {
    if (state) {
        state->ResetSelectedLocoType();
    }
    newFeatureShown = false;
    firstGameShown = false;
    GoToNextState(nullptr);
    if (id >= 1) {
        UnlockLevel(SignedInPlayerId());
    }
}

void LevelData::UnlockLevel(const std::string& playerId) {
    if (story == nullptr) {
        return;
    }
    const std::string key = story->GetLastSavePointKey(playerId);
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    if (settings.getIntegerForKey(key, 0) < id) {
        settings.setIntegerForKey(key, id);
        settings.flush();
    }
}

bool LevelData::IsUnlocked(const std::string& playerId) const {
    if (story == nullptr) {
        return false;
    }
    // A missing key reads as 0, so a level with an id of 0 or less counts as unlocked from the
    // start.
    return engine::UserDefault::getInstance().getIntegerForKey(story->GetLastSavePointKey(playerId), 0) >= id;
}

std::unique_ptr<LevelData> LevelData::RandomLevel(const LevelData* level) {
    if (level == nullptr || !level->state) {
        return nullptr;
    }
    const StateTypeRow* row = StateTypeRegistry::Instance()->Find(level->state->type);
    return row != nullptr && row->nextRandomLevel ? row->nextRandomLevel(level) : nullptr;
}

std::unique_ptr<LevelData> LevelData::FollowingLevel(const LevelData& level) {
    auto next = std::make_unique<LevelData>();
    next->id = level.id + 1;
    next->name = "Level " + std::to_string(next->id);
    next->story = level.story;
    return next;
}

std::unique_ptr<LevelData> LevelData::RandomDrivingReactionLevel(const LevelData* level) {
    if (level == nullptr || !level->state) {
        return nullptr;
    }
    std::unique_ptr<LevelData> next = LevelData::FollowingLevel(*level);
    next->state = level->state->DeepCopy();
    // The copied state has to point to the new level that owns it. The raw pointer stays valid
    // when next is returned, since only the owning pointer moves.
    next->state->level = next.get();
    StateData& copy = *next->state;
    Localization* texts = Localization::Instance();
    switch (lrand48() % 3) {
    case 1:
        // An interval of 12 becomes 7 and 7 becomes 2, while anything below 7 becomes 1, so the
        // result never drops under 1.
        copy.intervall = copy.intervall >= 7 ? copy.intervall - 5 : 1;
        copy.pauseValue = std::max(copy.pauseValue - 1.0f, 1.0f);
        copy.changeText = texts->Localize("more_tasks");
        break;
    case 2:
        copy.precision = copy.precision - 0.5f > 0.0f ? copy.precision - 0.5f : 0.0f;
        copy.changeText = texts->Localize("precision") + " -" + "0.5" + " " + texts->Localize("seconds");
        break;
    default: {
        static const float reductions[5] = {3.0f, 0.5f, 0.5f, 0.5f, 0.2f};
        for (size_t i = 0; i < copy.taskTimeLimits.size(); ++i) {
            // Limits are matched to the reductions by index and stop at 0: a first limit of 10
            // becomes 7, a second of 0.3 becomes 0.
            const float reduced = copy.taskTimeLimits[i] - reductions[i];
            copy.taskTimeLimits[i] = reduced > 0.0f ? reduced : 0.0f;
        }
        copy.changeText = texts->Localize("less_time");
        break;
    }
    }
    return next;
}
