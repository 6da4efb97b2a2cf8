#pragma once

#include <string>

// Where the generated pictures and sounds come from when they are not packaged: the asset server's
// base address (a setting, or one run's --asset-server), the folder the packs are unpacked into,
// and whether this run ignores the packaged copies so the download runs first (--download-content).
class AssetSource {
public:
    static constexpr const char* kBaseURLKey = "railplay.assets.url";
    // A PEM file of the certificate authorities HTTPS trusts instead of the system's (a test's own).
    static constexpr const char* kCAFileKey = "railplay.assets.caFile";
    // A transfer slower than one byte a second for this long fails (default kDefaultStallSeconds).
    static constexpr const char* kStallSecondsKey = "railplay.assets.stallSeconds";
    static constexpr int kDefaultStallSeconds = 30;

    static AssetSource& Instance();

    // The run's own address when one was given, else the setting; empty means no asset server.
    std::string GetBaseURL() const;
    void SetBaseURLForThisRun(const std::string& url) { m_baseURL = url; }

    // The download folder, absolute and ending in "/": the writable folder's "Resources_downloaded/"
    // unless this run named its own, in which case the packaged generated resources are not used.
    std::string GetDownloadFolder() const;
    void SetDownloadFolderForThisRun(const std::string& folder);
    bool IgnoresPackagedResources() const { return !m_downloadFolder.empty(); }

    std::string GetCAFile() const;
    int GetStallSeconds() const;

    // Forgets the run's own choices (a test starting over).
    void Reset();

private:
    AssetSource() = default;

    std::string m_baseURL;
    std::string m_downloadFolder;
};
