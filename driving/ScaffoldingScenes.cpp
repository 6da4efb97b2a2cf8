/*
 * Hands the scene router a factory that builds a fresh intro scene for every Intro request.
 */
#include "driving/ScaffoldingScenes.h"

#include "content/SceneRouter.h"
#include "driving/IntroScene.h"

void RegisterScaffoldingScenes() {
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::Intro,
                                      [](const SceneRequest&) { return IntroScene::createScene(); });
}
