/*
 * Shows the download screen and works through the asset packs one at a time until the start scene
 * can open. onEnter subscribes to the notifications of the download and internet helpers and
 * starts the first check; their answers drive the rest. GenerateDownloadList turns the fetched or
 * stored pack list into m_queue. StartNewDownload skips present packs and loads the front one,
 * which onDownloadFinished removes before calling it again. A failed transfer ends in OfferRetry,
 * whose button leads back to LoadAssetsIfNeccessary. onExit cancels what is still running.
 */
#include "download/DownloadCommonScene.h"
#include "menus/frame/EmergencyStopKeys.h"

#include "app/state/AssetSource.h"
#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/SupportedLanguage.h"
#include "download/DownloadListDataProvider.h"
#include "download/PackUnpacker.h"
#include "download/ProgressData.h"
#include "download/URLHandler.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"
#include "link/Network.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

const engine::Color4B kOrange(243, 111, 33, 255);
const engine::Color4B kRed(255, 0, 0, 255);

engine::Vec2 VisibleCentre() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    return engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2);
}

float RoundToCents(float value) {
    return std::round(value * 100.0f) / 100.0f;
}

// Gives an empty code while no language is set, so callers need no null check.
std::string LanguageCode() {
    const SupportedLanguage* language = GOD::Instance()->currentLanguage;
    return language != nullptr ? language->code : std::string();
}

// The station's network has no internet: a tablet that reaches the station cannot fetch packs.
bool IsOnStationNetwork() {
    return Network::Instance().isConnectedWithLoco();
}

} // namespace

DownloadCommonScene* DownloadCommonScene::create() {
    return engine::createAutoreleased<DownloadCommonScene>();
}

engine::Scene* DownloadCommonScene::createScene() {
    DownloadCommonScene* layer = create();
    if (layer == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    // This layer is added before the content and so lies beneath it. It stays black for 0.2
    // seconds and then turns white within half a second.
    engine::LayerColor* colour = engine::LayerColor::create(engine::Color4B::BLACK);
    colour->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                               engine::TintTo::create(0.5f, 255, 255, 255)));
    scene->addChild(colour);
    scene->addChild(layer);
    return scene;
}

bool DownloadCommonScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("DownloadCommonScene");
    EmergencyStopKeys::AddWithBriefNotice(this);
    // Has to come before onEnter, which may start a transfer into the same folder.
    DownloadManager::RemoveLeftovers(AssetSource::Instance().GetDownloadFolder());
    CreateLayout();
    return true;
}

// The order of the steps matters. CreateHalvorLogo sets m_logo, which CreateCostsNote measures,
// and the progress bar has to exist before ShowInfo, which places its label by the bar's height.
void DownloadCommonScene::CreateLayout() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = VisibleCentre();
    Localization* texts = Localization::Instance();

    engine::Sprite* background = SoundItemSupport::CreateSpriteOrEmpty("HalvorOrbaBackground.png");
    background->setPosition(centre);
    // A sprite without a picture may have no width, and the scale would then divide by zero.
    if (background->getContentSize().width > 0) {
        background->setScale(visible.width / background->getContentSize().width);
    }
    addChild(background, -9999);
    CreateHalvorLogo();

    m_progressBar = PrecisionViewController::create("precisionProgressBar.png",
                                                    "precisionProgressBar_foreground.png", "");
    m_progressBar->setPercentage(0.0f);
    m_progressBar->setPosition(centre);
    addChild(m_progressBar);
    const float barHeight = m_progressBar->getContentSize().height;

    m_megabyteLabel = engine::Label::createWithTTF("", kFontLight, 45);
    m_megabyteLabel->setName("DownloadMegabyteLabel");
    m_megabyteLabel->setTextColor(engine::Color4B::WHITE);
    m_megabyteLabel->setPosition(engine::Vec2(centre.x, centre.y + barHeight));
    addChild(m_megabyteLabel);
    // Creates the info label at once, even without text, because SetProgressVisible uses it and a
    // retry can be offered before the first pack is shown.
    ShowInfo("");

    m_caption = engine::Label::createWithTTF(texts->Localize("download_data"), kFontBlack, 80);
    m_caption->setName("DownloadCaption");
    m_caption->setTextColor(kOrange);
    const float captionHeight = m_caption->getContentSize().height;
    m_caption->setPosition(engine::Vec2(centre.x, origin.y + visible.height - captionHeight));
    addChild(m_caption);

    m_hintLabel = engine::Label::createWithTTF("", kFontLight, 45);
    m_hintLabel->setName("DownloadHintLabel");
    m_hintLabel->setTextColor(kRed);
    m_hintLabel->setPosition(engine::Vec2(centre.x, m_caption->getPositionY() - captionHeight));
    addChild(m_hintLabel);
    CreateCostsNote();
}

void DownloadCommonScene::CreateHalvorLogo() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_logo = SoundItemSupport::CreateSpriteOrEmpty("halvorlogo.png");
    const engine::Size logo = m_logo->getContentSize();
    m_logo->setPosition(engine::Vec2(visible.width - logo.width / 2, logo.height / 2));
    addChild(m_logo, -9998);
}

void DownloadCommonScene::CreateCostsNote() {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float logoLeft = m_logo->getPositionX() - m_logo->getContentSize().width / 2;
    // The room between the left margin and the logo: with an origin of 0 and the logo's left edge
    // at 1000, the note may be up to 980 wide. Starting at 20, it then ends before the logo.
    const engine::Size room(logoLeft - 20 - origin.x, 50);
    engine::Label* note =
        engine::Label::createWithTTF(Localization::Instance()->Localize("download_costs"), kFontLight, 20);
    note->setName("DownloadCostsNote");
    note->setTextColor(kOrange);
    // Tries 20, 18 and so on and stops at the first size that fits. If none does, the note keeps
    // size 2.
    for (float size = 20; size >= 1; size -= 2) {
        note->setFontSize(size);
        if (note->getContentSize().width < room.width && note->getContentSize().height < room.height) {
            break;
        }
    }
    const engine::Size size = note->getContentSize();
    note->setPosition(engine::Vec2(origin.x + 20 + size.width / 2, origin.y + size.height));
    addChild(note);
}

// Replaces the label instead of changing its string. The new label doesn't take over the hidden
// state of the old one, so the progress has to be hidden after this call, as StartNewDownload does
// through OfferRetry.
void DownloadCommonScene::ShowInfo(const std::string& text) {
    if (m_infoLabel != nullptr) {
        m_infoLabel->removeFromParent();
    }
    const engine::Vec2 centre = VisibleCentre();
    m_infoLabel = engine::Label::createWithTTF(text, kFontLight, 45);
    m_infoLabel->setName("DownloadInfoLabel");
    m_infoLabel->setTextColor(kOrange);
    m_infoLabel->setPosition(engine::Vec2(centre.x, centre.y - m_progressBar->getContentSize().height));
    addChild(m_infoLabel);
}

void DownloadCommonScene::onEnter() {
    engine::Layer::onEnter();
    // Observers come first, so an answer that arrives straight away isn't missed.
    AddObservers();
    scheduleUpdate();
    LoadAssetsIfNeccessary();
}

void DownloadCommonScene::AddObservers() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, DownloadManager::kXMLFinished,
                       [this](engine::Ref*) { onDownloadXMLFinished(); });
    centre.addObserver(this, DownloadManager::kXMLFailed, [this](engine::Ref*) { onDownloadXMLFailed(); });
    centre.addObserver(this, DownloadManager::kProgressChanged, [this](engine::Ref* object) {
        // The cast gives null for a missing object or one of another type, and such a notification
        // is ignored.
        if (const auto* progress = dynamic_cast<ProgressData*>(object)) {
            onDownloadProgressChanged(progress->fraction, progress->bytes, progress->other);
        }
    });
    centre.addObserver(this, DownloadManager::kFinished, [this](engine::Ref*) { onDownloadFinished(); });
    centre.addObserver(this, DownloadManager::kFailed, [this](engine::Ref*) { onDownloadFailed(); });
    centre.addObserver(this, InternetHelper::kNotification, [this](engine::Ref* object) {
        if (const auto* available = dynamic_cast<engine::BoolValue*>(object)) {
            InternetAvailable(available->get());
        }
    });
}

void DownloadCommonScene::onExit() {
    // Done before the cancelling, so a notification sent by it would find no observer here.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    // Nothing may keep writing into the download folder, or report, once the scene has gone.
    m_downloads.Cancel();
    m_internet.Cancel();
    engine::Layer::onExit();
}

void DownloadCommonScene::update(float dt) {
    engine::Layer::update(dt);
    Network::Instance().update(dt);
}

// The version is the file name, so a list stored under another version isn't taken for this one.
// The folder is joined without a separator and therefore has to end with one.
std::string DownloadCommonScene::GetListFilePath() {
    return AssetSource::Instance().GetDownloadFolder() + DownloadListDataProvider::kListVersion + ".xml";
}

// Away from the station's network the answer comes later, as a notification that leads to
// InternetAvailable. On it no check is made, and only a list stored earlier can help.
void DownloadCommonScene::LoadAssetsIfNeccessary() {
    if (!IsOnStationNetwork()) {
        m_internet.checkInternetConnection(URLHandler::GetBaseURL());
        return;
    }
    // With a stored list the queue can still be walked: if all packs are present the start scene
    // opens, and the first absent one leads to the retry hint.
    if (engine::FileUtils::getInstance().isAbsoluteFileExist(GetListFilePath())) {
        GenerateDownloadList();
        StartNewDownload();
    } else {
        OfferRetry("connect_to_internet");
    }
}

void DownloadCommonScene::InternetAvailable(bool available) {
    if (available) {
        ClearHint();
        // After a retry the list fetched during this visit is kept, so the queue goes on with the
        // pack that failed instead of starting over.
        if (!m_listFetched) {
            m_downloads.LoadXMLFile(URLHandler::GetXMLURL(DownloadListDataProvider::kListVersion),
                                    AssetSource::Instance().GetDownloadFolder());
        } else {
            StartNewDownload();
        }
        return;
    }
    // Without internet a stored list is enough to recognise the packs already present, so the
    // start scene can open offline when none is absent.
    if (engine::FileUtils::getInstance().isAbsoluteFileExist(GetListFilePath())) {
        GenerateDownloadList();
        StartNewDownload();
    } else {
        OfferRetry("no_internet_connection");
    }
}

void DownloadCommonScene::onDownloadXMLFinished() {
    m_listFetched = true;
    GenerateDownloadList();
    StartNewDownload();
}

void DownloadCommonScene::onDownloadXMLFailed() {
    OfferRetry("download_list_failed");
}

void DownloadCommonScene::GenerateDownloadList() {
    m_queue.clear();
    const auto& list = DownloadListDataProvider::Instance()->ParseXML(GetListFilePath());
    const std::string directory = GOD::Instance()->currentResource.directory;
    const std::string language = LanguageCode();
    const engine::UserDefault& settings = engine::UserDefault::getInstance();
    m_totalSize = 0.0f;
    for (const auto& pack : list) {
        // Only packs not marked as finished count towards the total, although the queue receives
        // them all. With packs of 30 and 20 MB and the first one marked, the total is 20.
        if (!settings.getBoolForKey(pack->GetUserDefaultsKey())) {
            m_totalSize += pack->GetSize(directory, language);
        }
    }
    for (const auto& pack : list) {
        // The queue only borrows the packs, so the provider's list has to keep them alive while
        // they are queued.
        m_queue.push_back(pack.get());
    }
}

bool DownloadCommonScene::IsPackPresent(const DownloadData& pack) {
    const std::string& root = pack.documentsRootPath;
    // A root outside the download folder never counts as present; unpacking refuses it too.
    if (!root.empty() && !PackUnpacker::IsInsidePath(root)) {
        return false;
    }
    // Both the folder and the flag are required. The flag is set only when a pack has finished, so
    // a folder left by a broken transfer doesn't count, and a flag without its folder leads to a
    // new download.
    return engine::FileUtils::getInstance().isDirectoryExist(AssetSource::Instance().GetDownloadFolder() +
                                                             root) &&
           engine::UserDefault::getInstance().getBoolForKey(pack.GetUserDefaultsKey());
}

// Passes over present packs in one go and returns as soon as a transfer starts; onDownloadFinished
// takes up the loop again. Once the queue is empty, the start scene replaces this one.
void DownloadCommonScene::StartNewDownload() {
    while (!m_queue.empty()) {
        // The pack stays at the front during its transfer. A retry therefore takes it up again,
        // and onDownloadFinished knows which flag to set.
        DownloadData* pack = m_queue.front();
        // The packs' own lists name their info by text key; any other text is shown as it stands.
        Localization* texts = Localization::Instance();
        ShowInfo(texts->GetEntry(pack->info) != nullptr ? texts->Localize(pack->info) : pack->info);
        if (!IsPackPresent(*pack)) {
            // Asked anew for every absent pack, since the tablet may have joined the station's
            // network during an earlier transfer.
            if (IsOnStationNetwork()) {
                OfferRetry("connect_to_internet");
                return;
            }
            // Every transfer counts its bytes from zero.
            m_lastCount = 0.0f;
            m_downloads.LoadAssets(URLHandler::GetPackURL(pack->url),
                                   AssetSource::Instance().GetDownloadFolder(), pack->documentsRootPath);
            return;
        }
        m_queue.pop_front();
    }
    SceneRouter::Present(GOD::Instance()->StartSceneAccordingToPlayerState(false), kFadeSeconds, false);
}

void DownloadCommonScene::onDownloadFinished() {
    // Without a queued pack there is nothing to mark, and front() must not be called on an empty
    // queue.
    if (m_queue.empty()) {
        return;
    }
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setBoolForKey(m_queue.front()->GetUserDefaultsKey(), true);
    // Written out before the next transfer starts, so the mark of a finished pack isn't lost if
    // the app ends during it.
    settings.flush();
    m_queue.pop_front();
    StartNewDownload();
}

void DownloadCommonScene::onDownloadFailed() {
    OfferRetry("download_data_failed");
}

void DownloadCommonScene::onDownloadProgressChanged(float fraction, int bytes, int other) {
    const float count = static_cast<float>(bytes);
    // bytes is a running count, so only its growth is added. Counts of 400, 1000 and then 300 add
    // 400, 600 and 300, because a smaller count is taken as a new transfer and added whole.
    // m_received runs on across the packs.
    m_received += count >= m_lastCount ? count - m_lastCount : count;
    m_lastCount = count;
    const float megabytes = m_received / 1000.0f / 1000.0f;
    // A megabyte is 1,000,000 bytes here: 5,000,000 received of a total of 20 sets the bar to
    // 0.25. A total of 0 keeps it at 0, and receiving more than the listed size can't push it past
    // 1.
    m_progressBar->setPercentage(m_totalSize > 0.0f ? std::min(1.0f, megabytes / m_totalSize) : 0.0f);
    m_megabyteLabel->setString(MegabyteText(megabytes, m_totalSize));
}

std::string DownloadCommonScene::MegabyteText(float receivedMegabytes, float totalMegabytes) {
    const float total = std::max(0.0f, RoundToCents(totalMegabytes));
    const float done = std::max(0.0f, std::min(RoundToCents(receivedMegabytes), total));
    std::ostringstream text;
    text << done << " MB"
         << "/" << total << " MB";
    return text.str();
}

void DownloadCommonScene::ClearHint() {
    m_hintLabel->setString("");
}

void DownloadCommonScene::OfferRetry(const std::string& hintKey) {
    // The text has to be set before the button is made, because CreateRetryButton begins by
    // fitting the font size to it.
    m_hintLabel->setString(Localization::Instance()->Localize(hintKey));
    CreateRetryButton();
}

void DownloadCommonScene::UpdateHintLabelSize() {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    m_hintLabel->setFontFile(kFontBlack);
    // Starts from 45 on each call, so a short hint after a long one gets its full size back. The
    // steps run 45, 43 and so on until the text is narrower than the screen and lower than 50.
    float size = 45;
    for (; size >= 1; size -= 2) {
        m_hintLabel->setFontSize(size);
        if (m_hintLabel->getContentSize().width < width && m_hintLabel->getContentSize().height < 50) {
            return;
        }
    }
    m_hintLabel->setFontSize(1);
}

void DownloadCommonScene::CreateRetryButton() {
    UpdateHintLabelSize();
    // Removes an earlier button, so repeated failures don't stack menus on top of each other.
    if (m_retryMenu != nullptr) {
        m_retryMenu->removeFromParent();
    }
    MenuItemImageFontSound* retry = MenuItemImageFontSound::create(
        Localization::Instance()->Localize("retry_download"), 20, "btn_Replay_normal.png",
        "btn_Replay_selected.png", [this](engine::Ref*) { RetryPressed(); }, engine::Size::ZERO, 0.0f,
        -80.0f);
    retry->setName("DownloadRetryButton");
    retry->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    retry->setScale(1.2f);
    m_retryMenu = engine::Menu::create(retry);
    m_retryMenu->setPosition(VisibleCentre());
    addChild(m_retryMenu, kRetryMenuZ);
    // The button sits at the centre of the screen, where the progress bar is, so the bar and its
    // labels make way for it.
    SetProgressVisible(false);
}

void DownloadCommonScene::RetryPressed() {
    if (m_retryMenu != nullptr) {
        m_retryMenu->removeFromParent();
        // Without this, the next CreateRetryButton would call a menu that may already have been
        // released.
        m_retryMenu = nullptr;
    }
    SetProgressVisible(true);
    ClearHint();
    LoadAssetsIfNeccessary();
}

// Leaves the hint label alone, because the hint has to stay readable while the progress is hidden.
void DownloadCommonScene::SetProgressVisible(bool visible) {
    m_progressBar->setVisible(visible);
    m_infoLabel->setVisible(visible);
    m_megabyteLabel->setVisible(visible);
}
