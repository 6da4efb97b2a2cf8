#pragma once

#include "download/DownloadManager.h"
#include "download/DownloadManagerCallback.h"
#include "download/InternetHelper.h"
#include "download/ReachabilityCallback.h"
#include "engine/scene/Layer.h"

#include <deque>
#include <string>

class DownloadData;
class PrecisionViewController;
namespace engine {
class Label;
class Menu;
class Scene;
class Sprite;
} // namespace engine

// The first scene while the generated pictures and sounds are not packaged: it fetches the
// download list, works through its packs one after the other (passing over those already
// present), shows the progress in megabytes, offers a retry with a hint when something fails, and
// hands over to the normal start scene once every pack is there.
class DownloadCommonScene : public engine::Layer,
                            public DownloadManagerCallback,
                            public ReachabilityCallback {
public:
    static constexpr const char* kFontLight = "Roboto-Light.ttf";
    static constexpr const char* kFontBlack = "Roboto-Black.ttf";
    static constexpr int kRetryMenuZ = 100000;
    static constexpr float kFadeSeconds = 0.5f;

    static DownloadCommonScene* create();
    // A black colour layer that turns white after 0.2 s, with the download layer above it.
    static engine::Scene* createScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void LoadAssetsIfNeccessary();
    void GenerateDownloadList();
    void StartNewDownload();
    void CreateRetryButton();
    void UpdateHintLabelSize();
    void RetryPressed();

    void onDownloadFinished() override;
    void onDownloadProgressChanged(float fraction, int bytes, int other) override;
    void onDownloadFailed() override;
    void onDownloadXMLFinished() override;
    void onDownloadXMLFailed() override;
    void InternetAvailable(bool available) override;

    // The list file in the download folder.
    static std::string GetListFilePath();
    // The megabyte label's text for received and total megabytes.
    static std::string MegabyteText(float receivedMegabytes, float totalMegabytes);
    // Whether the pack's folder exists and its done key is set.
    static bool IsPackPresent(const DownloadData& pack);

    const std::deque<DownloadData*>& GetQueue() const { return m_queue; }
    float GetTotalSize() const { return m_totalSize; }
    float GetReceived() const { return m_received; }
    bool IsListFetched() const { return m_listFetched; }
    engine::Label* GetHintLabel() const { return m_hintLabel; }
    engine::Label* GetMegabyteLabel() const { return m_megabyteLabel; }
    engine::Label* GetInfoLabel() const { return m_infoLabel; }
    engine::Menu* GetRetryMenu() const { return m_retryMenu; }
    PrecisionViewController* GetProgressBar() const { return m_progressBar; }
    DownloadManager& GetDownloadManager() { return m_downloads; }
    InternetHelper& GetInternetHelper() { return m_internet; }

private:
    void CreateLayout();
    void CreateHalvorLogo();
    void CreateCostsNote();
    void ShowInfo(const std::string& text);
    void ClearHint();
    void OfferRetry(const std::string& hintKey);
    void SetProgressVisible(bool visible);
    void AddObservers();

    std::deque<DownloadData*> m_queue;
    bool m_listFetched = false;
    float m_totalSize = 0.0f;
    float m_received = 0.0f;
    float m_lastCount = 0.0f;
    PrecisionViewController* m_progressBar = nullptr;
    engine::Label* m_caption = nullptr;
    engine::Label* m_infoLabel = nullptr;
    engine::Label* m_megabyteLabel = nullptr;
    engine::Label* m_hintLabel = nullptr;
    engine::Sprite* m_logo = nullptr;
    engine::Menu* m_retryMenu = nullptr;
    DownloadManager m_downloads;
    InternetHelper m_internet;
};
