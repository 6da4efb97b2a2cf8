/*
 * Stores the chosen length, taken from the button's tag, in GOD and then pushes the ranking table;
 * the length goes in first so that it is already set when the table's scene is built.
 */
#include "players/highscores/Highscore_ChooseLengthScene.h"

#include "app/state/GOD.h"
#include "menus/MenuFlowSupport.h"
#include "players/highscores/HighscoreScene.h"

Highscore_ChooseLengthScene* Highscore_ChooseLengthScene::create() {
    return engine::createAutoreleased<Highscore_ChooseLengthScene>();
}

engine::Scene* Highscore_ChooseLengthScene::createScene() {
    return createSceneWithLayer(create());
}

void Highscore_ChooseLengthScene::LengthButtonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) {
        return;
    }
    GOD::Instance()->InitHighscoreLength(item->getTag());
    MenuFlowSupport::PushScene(HighscoreScene::createScene());
}
