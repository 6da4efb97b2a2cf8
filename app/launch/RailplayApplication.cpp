#include "app/launch/RailplayApplication.h"

#include "animation/AnimationScenes.h"
#include "app/Games.h"
#include "app/launch/DriveLauncher.h"
#include "app/launch/StartSceneFallback.h"
#include "app/launch/StationHost.h"
#include "app/launch/StationTrainSet.h"
#include "app/state/AssetSource.h"
#include "app/state/GOD.h"
#include "download/DownloadScenes.h"
#include "driving/FlowScenes.h"
#include "driving/ScaffoldingScenes.h"
#include "engine/render/Renderer.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "games/detective/deduction/CluedoLevelGenerator.h"
#include "link/EmergencyStop.h"
#include "link/LinkSettings.h"
#include "link/Network.h"
#include "menus/MenuScenes.h"
#include "menus/parents/ParentsSettings.h"
#include "players/PlayerScenes.h"
#include "players/photos/PhotoPicker.h"
#include "railplay/Product.h"

#include <iostream>
#include <utility>

namespace {

// A save killed halfway leaves its temporary file beside the file it was for; the file itself is whole.
void RemoveUnfinishedSaves(const std::string& folder) {
    const int removed = engine::AtomicFile::removeStaleTemporaryFiles(folder);
    if (removed > 0)
        std::cerr << "railplay: removed " << removed << " unfinished save" << (removed == 1 ? "" : "s")
                  << " left in " << folder << " by an earlier run\n";
}

// Around the picture where the window's shape differs from the screens': a calm dark slate that frames
// the bright park and detective screens alike.
constexpr engine::Color4B kBarColour(28, 36, 52, 255);

// The link talks to the built-in station, and the screens show its train set and lay each story's
// track on it.
void PointAtBuiltInStation(LinkSettings& settings) {
    static StationTrainSet trainSet;
    BuiltInTrainSet::Install(&trainSet);
    settings.moduleAddress = settings.stationAddress = "127.0.0.1";
    settings.stationPort = StationHost::Instance()->GetStation().port();
    // The built-in station answers to whatever port the link sends from.
    settings.localPort = 0;
}

} // namespace

RailplayApplication::RailplayApplication(LaunchOptions options) : m_options(std::move(options)) {}

RailplayApplication::~RailplayApplication() {
    TrainSetChoice::SetSwitcher({});
    ParentsSettings::SetNarrationLanguageHook({});
    Network::Instance().terminateNetworkConnection();
    BuiltInTrainSet::Install(nullptr);
    StationHost::Stop();
}

bool RailplayApplication::applicationDidFinishLaunching() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!m_options.assetsDir.empty())
        files.setAssetRoot(m_options.assetsDir);
    if (!m_options.dataDir.empty())
        files.setWritablePath(m_options.dataDir);
    RemoveUnfinishedSaves(files.getWritablePath());
    if (!m_options.dataDir.empty())
        engine::UserDefault::getInstance().setFilePath(files.getWritablePath() + "UserDefault.xml");
    ApplyParentsSettings();
    if (!m_options.assetServer.empty())
        AssetSource::Instance().SetBaseURLForThisRun(m_options.assetServer);
    if (!m_options.downloadContent.empty()) {
        if (AssetSource::Instance().GetBaseURL().empty()) {
            std::cerr
                << "railplay: --download-content needs an asset server: --asset-server URL or the setting "
                << AssetSource::kBaseURLKey << "\n";
            return false;
        }
        AssetSource::Instance().SetDownloadFolderForThisRun(m_options.downloadContent);
    }
    createView(railplay::kProductName);
    if (engine::Renderer* renderer = getRenderer())
        renderer->setBarColour(kBarColour);
    if (!ConfigureLink())
        return false;
    m_delegate.SetRandomSeed(m_options.seed);
    // The deduction puzzles draw from a generator of their own; a fixed seed fixes them too.
    CluedoLevelGenerator::Instance()->SetFixedSeed(m_options.seed);
    if (!m_options.picturesDir.empty())
        PhotoPicker::SetPicturesFolder(m_options.picturesDir);
    RegisterGames();
    RegisterScaffoldingScenes();
    RegisterPlayerScenes();
    RegisterMenuScenes();
    RegisterAnimationScenes();
    RegisterFlowScenes();
    RegisterDownloadScenes();
    InstallStartSceneFallback();
    if (!m_delegate.applicationDidFinishLaunching())
        return false;
    if (!m_options.driveLine.empty()) {
        const std::string error = OpenDrive(m_options.driveLine, m_options.driveLevel, ".");
        if (!error.empty()) {
            std::cerr << "railplay: --drive: " << error << "\n";
            return false;
        }
    }
    return true;
}

void RailplayApplication::ApplyParentsSettings() {
    const ParentsSettings parents = ParentsSettings::Load();
    // The command line's language is this run's; else the parent's choice, else the device's.
    engine::DeviceLanguage::setOption(m_options.language.empty() ? parents.languageCode : m_options.language);
    parents.ApplyDriveAndSound();
    ParentsSettings::SetNarrationLanguageHook(
        [this] { m_delegate.SetSearchPaths(GOD::Instance()->currentResource.directory); });
    TrainSetChoice::SetSwitcher([this](TrainSetChoice::TrainSet trainSet, std::string& error) {
        return SwitchTrainSet(trainSet, error);
    });
}

bool RailplayApplication::SwitchTrainSet(TrainSetChoice::TrainSet trainSet, std::string& error) {
    Network& link = Network::Instance();
    // The loco the link leaves behind stands.
    link.SendStop();
    LinkSettings settings = LinkSettings::fromUserDefault();
    if (trainSet == TrainSetChoice::TrainSet::Simulated) {
        if (StationHost::Instance() == nullptr && !StationHost::Start(0, error)) {
            return false;
        }
        PointAtBuiltInStation(settings);
    } else {
        BuiltInTrainSet::Install(nullptr);
        StationHost::Stop();
        if (m_options.localPort) {
            settings.localPort = static_cast<int>(*m_options.localPort);
        }
    }
    link.terminateNetworkConnection();
    const bool configured = link.Configure(settings);
    link.initialiseNetworkConnection();
    if (!configured) {
        error = "the station settings were refused";
    }
    return configured;
}

bool RailplayApplication::ConfigureLink() {
    LinkSettings settings = LinkSettings::fromUserDefault();
    // The command line decides for this run; without it, the train set a parent chose.
    const bool simulate =
        m_options.simulate ||
        (m_options.station.empty() && TrainSetChoice::Stored() == TrainSetChoice::TrainSet::Simulated);
    TrainSetChoice::SetCurrent(simulate ? TrainSetChoice::TrainSet::Simulated
                                        : TrainSetChoice::TrainSet::Real);
    if (simulate) {
        std::string error;
        if (!StationHost::Start(0, error)) {
            std::cerr << "railplay: the simulated station did not start: " << error << "\n";
            return false;
        }
        PointAtBuiltInStation(settings);
    } else if (!m_options.station.empty()) {
        if (!settings.applyStationOption(m_options.station)) {
            std::cerr
                << "railplay: --station expects an IPv4 address and a port, as in 127.0.0.1:21105, not \""
                << m_options.station << "\"\n";
            return false;
        }
    }
    // A real station may answer to its usual port whatever port we send from, so the setting's port
    // stays bound also with --station unless the command line names another.
    if (m_options.localPort)
        settings.localPort = static_cast<int>(*m_options.localPort);
    if (!Network::Instance().Configure(settings)) {
        std::cerr << "railplay: the link to the command station could not be set up\n";
        return false;
    }
    return true;
}

void RailplayApplication::applicationDidShowFirstFrame() {
    m_delegate.applicationDidShowFirstFrame();
}

void RailplayApplication::applicationDidEnterBackground() {
    m_delegate.applicationDidEnterBackground();
}

void RailplayApplication::applicationDisplayLost() {
    // Nobody can see the game any more: the loco stands, the link closes and the settings are kept.
    EmergencyStop::Send();
    Network::Instance().terminateNetworkConnection();
    engine::UserDefault::getInstance().flush();
}

void RailplayApplication::applicationWillEnterForeground() {
    m_delegate.applicationWillEnterForeground();
}
