/*
 * Answers where downloaded content comes from and where it goes, preferring a value given for this
 * run to the stored setting or default. Settings are read again on each call, so a change takes
 * effect at once. The one shared instance keeps the run's values until Reset.
 */
#include "app/state/AssetSource.h"

#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"

#include <filesystem>

AssetSource& AssetSource::Instance() {
    static AssetSource instance;
    return instance;
}

std::string AssetSource::GetBaseURL() const {
    if (!m_baseURL.empty()) {
        return m_baseURL;
    }
    return engine::UserDefault::getInstance().getStringForKey(kBaseURLKey);
}

std::string AssetSource::GetDownloadFolder() const {
    if (!m_downloadFolder.empty()) {
        return m_downloadFolder;
    }
    return engine::FileUtils::getInstance().getWritablePath() + "Resources_downloaded/";
}

void AssetSource::SetDownloadFolderForThisRun(const std::string& folder) {
    // Relative search paths are taken against the asset root, so a relative folder is fixed now.
    std::error_code error;
    // An empty folder takes the run's choice back, so GetDownloadFolder returns the default again.
    m_downloadFolder = folder.empty() ? folder : std::filesystem::absolute(folder, error).string();
    // "/data/packs" becomes "/data/packs/", so file names can be appended directly.
    if (!m_downloadFolder.empty() && m_downloadFolder.back() != '/') {
        m_downloadFolder += '/';
    }
}

std::string AssetSource::GetCAFile() const {
    return engine::UserDefault::getInstance().getStringForKey(kCAFileKey);
}

int AssetSource::GetStallSeconds() const {
    const int seconds =
        engine::UserDefault::getInstance().getIntegerForKey(kStallSecondsKey, kDefaultStallSeconds);
    // A stored 0 or negative number gives 30, while a stored 5 stays 5.
    return seconds > 0 ? seconds : kDefaultStallSeconds;
}

// Stored settings are left alone, so GetBaseURL answers from the setting again.
void AssetSource::Reset() {
    m_baseURL.clear();
    m_downloadFolder.clear();
}
