/*
 * Brings the game up at launch and pauses and resumes it with the application. Launch goes step by
 * step: random seed, resource set and search paths, then the player and the last story, and last
 * the first scene. The station link and the picture warm-up wait for the first frame. Going to the
 * background stops the loco, the link and the animation; coming back restarts animation and link.
 * The shared state lives in GOD, where later steps find the resource, language, player and story
 * set here.
 */
#include "app/AppDelegate.h"

#include "app/ResourceSet.h"
#include "app/SearchPaths.h"
#include "app/state/AssetSource.h"
#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/StoryDataProvider.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "link/Network.h"
#include "players/profiles/PlayerProfileDataProvider.h"

#include <cstdlib>
#include <ctime>

bool AppDelegate::applicationDidFinishLaunching() {
    // A seed takes effect only if it was set before launch, as the generator is seeded just here.
    srand48(m_seed ? *m_seed : static_cast<long>(std::time(nullptr)));
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1024.0f, 768.0f);
    // A frame 1536 high selects the tablet set with scale 1536 / 768 = 2, while the design size
    // stays 1024 by 768.
    const ResourceSet set = ResourceSet::ForFrameHeight(director->getFrameSize().height);
    SetSearchPaths(set.resource.directory);
    GOD* god = GOD::Instance();
    god->currentResource = set.resource;
    director->setContentScaleFactor(set.contentScaleFactor);
    god->displayScaleFactor = 1.0f;
    director->setAnimationInterval(1.0f / 60.0f);
    Localization::Instance();
    // The player and the last story are restored before the start scene is asked for, so that
    // choice can already see both.
    LoginLastLoggedInPlayer();
    SetLastStoryDate();
    engine::Scene* first = god->StartSceneAccordingToPlayerState(true);
    // Without a start scene nothing is run, but launch still returns true.
    if (first != nullptr) {
        director->runWithScene(first);
    }
    return true;
}

void AppDelegate::applicationDidShowFirstFrame() {
    Network::Instance().initialiseNetworkConnection();
    PreloadScenes();
}

void AppDelegate::applicationDidEnterBackground() {
    // The real loco must stand still before the link goes quiet.
    Network::Instance().SendSpeed(0, true);
    // Posted while the link is still open, before it is terminated on the next step.
    engine::NotificationCenter::getInstance().postNotification(
        "NOTIFICATION_APPLICATION_WILL_ENTER_BACKGROUND");
    Network::Instance().terminateNetworkConnection();
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    Network::Instance().initialiseNetworkConnection();
}

void AppDelegate::SetSearchPaths(const std::string& resourceDirectory) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    GOD* god = GOD::Instance();
    const bool fromWeb = god->CheckIfLoadFilesFromWeb();
    std::vector<std::string> paths =
        SearchPaths::ImageEntries(AssetSource::Instance().GetDownloadFolder(), fromWeb, resourceDirectory);

    // The first use of the text table reads its files through the search paths in force now.
    Localization* texts = Localization::Instance();
    // Has to run before the audio folders are built, because their names contain the code of the
    // current language.
    texts->UseGameLanguages();
    god->currentLanguage = texts->GetCurrentLanguage();

    const std::vector<std::string> audio = SearchPaths::AudioEntries(
        AssetSource::Instance().GetDownloadFolder(), fromWeb, god->currentLanguage->code);
    // Picture folders come first and audio folders after them, handed over as one list, so the
    // numbering described in SearchPaths holds.
    paths.insert(paths.end(), audio.begin(), audio.end());
    files.setSearchPaths(paths);
}

std::vector<std::string> AppDelegate::PreloadImageNames(const StoryDataProvider& catalogue) {
    // The set drops duplicates and sorts: a background shared by five story lines is listed once.
    std::set<std::string> worldImages;
    for (const auto& line : catalogue.storyLines) {
        worldImages.insert(line->storyBackground);
        worldImages.insert(line->buttonActive);
        worldImages.insert(line->buttonInactive);
    }
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> names;
    for (const std::string& name : worldImages) {
        // Lines may leave a picture name empty. The existence check works on bare file names, so
        // the search paths have to be set before this runs.
        if (!name.empty() && hasEnding(name, ".png") && files.isFileExist(name)) {
            names.push_back(name);
        }
    }
    static const char* const fixed[] = {"header_halvor_orba_gen.png",
                                        "HalvorOrbaBackground.png",
                                        "btn_empty_selected.png",
                                        "btn_empty_normal.png",
                                        "slider_fade_background_blue.png",
                                        "butten_blue.png",
                                        "butten_red.png",
                                        "butten_green.png",
                                        "btn_Back_normal.png",
                                        "btn_Back_selected.png",
                                        "btn_Exit_normal.png",
                                        "btn_Exit_selected.png",
                                        "btn_About_normal.png",
                                        "btn_About_selected.png",
                                        "btn_Menue_normal.png",
                                        "btn_Menue_selected.png"};
    // The fixed names follow the world images and are added without an existence check.
    names.insert(names.end(), std::begin(fixed), std::end(fixed));
    return names;
}

void AppDelegate::PreloadScenes() {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const std::string& name : PreloadImageNames(*StoryDataProvider::Instance())) {
        cache.addImage(name);
    }
}

void AppDelegate::LoginLastLoggedInPlayer() {
    GOD::Instance()->SignInPlayer(PlayerProfileDataProvider::GetInstance()->GetLastSignedInPlayer());
}

// Without a last selected story, the current story is left as it is.
void AppDelegate::SetLastStoryDate() {
    StoryData* story = StoryDataProvider::Instance()->GetLastSelectedStoryData();
    if (story != nullptr) {
        GOD::Instance()->InitStoryData(story);
    }
}

// The size check comes first because the subtraction would wrap around for an ending longer than
// the text. For "a.png" and ".png" the comparison starts at position 5 - 4 = 1.
bool AppDelegate::hasEnding(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}
