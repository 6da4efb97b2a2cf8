#include "download/DownloadScenes.h"

#include "content/SceneRouter.h"
#include "download/DownloadCommonScene.h"

void RegisterDownloadScenes() {
    SceneRouter::Instance()->createDownloadScene = [] { return DownloadCommonScene::createScene(); };
}
