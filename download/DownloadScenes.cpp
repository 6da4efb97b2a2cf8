/*
 * Registers a factory under the router's Download key; it ignores the request and builds the
 * download scene.
 */
#include "download/DownloadScenes.h"

#include "content/SceneRouter.h"
#include "download/DownloadCommonScene.h"

void RegisterDownloadScenes() {
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::Download,
                                      [](const SceneRequest&) { return DownloadCommonScene::createScene(); });
}
