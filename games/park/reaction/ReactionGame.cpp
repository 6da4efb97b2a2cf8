/*
 * Connects the reaction game to the state registry by filling one row with its type, names and
 * factories for data, scenes and the next random level.
 */
#include "games/park/reaction/ReactionGame.h"

#include "content/LevelData.h"
#include "content/StateTypeRegistry.h"
#include "games/park/reaction/DrivingReactionRuntimeData.h"
#include "games/park/reaction/DrivingReactionScene.h"
#include "games/park/reaction/DrivingReactionStateData.h"
#include "games/park/reaction/DrivingReaction_ValuationScreen.h"

void RegisterReactionGame() {
    StateTypeRow row;
    row.type = StateType::Reaction;
    row.xmlName = "driveReaction";
    row.captionKey = "reaction_story_caption";
    // The factories run only when called, so registering builds no state, runtime data or scene.
    row.createStateData = [] { return std::make_unique<DrivingReactionStateData>(); };
    row.createRuntimeData = [](LevelData* level) {
        return std::make_unique<DrivingReactionRuntimeData>(level);
    };
    row.createDrivingScene = DrivingReactionScene::createScene;
    // The round result is ignored: the screen is made from the level alone.
    row.createValuationScreen = [](LevelData* level, const RoundResult&) {
        return DrivingReaction_ValuationScreen::createScene(level);
    };
    row.nextRandomLevel = LevelData::RandomDrivingReactionLevel;
    StateTypeRegistry::Instance()->Register(std::move(row));
}
