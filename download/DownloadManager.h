#pragma once

#include "download/HttpClient.h"
#include "download/TransferThread.h"

#include <string>

// Fetches the download list and the packs on a background thread and reports through the
// download notifications on the main thread: the list's success or failure, a pack's progress any
// number of times, then its success or failure. One transfer runs at a time; destroying the
// manager cancels the running one and waits for it, and nothing more is reported.
class DownloadManager {
public:
    static constexpr const char* kXMLFinished = "NOTIFICATION_JAVA_FINISHED_DOWNLOAD_XML";
    static constexpr const char* kXMLFailed = "NOTIFICATION_JAVA_FAILED_DOWNLOAD_XML";
    static constexpr const char* kProgressChanged = "NOTIFICATION_JAVA_PROGRESS_CHANGED";
    static constexpr const char* kFinished = "NOTIFICATION_JAVA_FINISHED_DOWNLOAD";
    static constexpr const char* kFailed = "NOTIFICATION_JAVA_FAILED_DOWNLOAD";
    // Progress is posted at most this often, and once more when the transfer ends.
    static constexpr double kProgressInterval = 0.1;
    // Names of the files a transfer writes before they are complete.
    static constexpr const char* kTemporaryPrefix = ".download-";

    // The client's options are read on the main thread, from the asset settings.
    DownloadManager();
    explicit DownloadManager(HttpClient::Options options);

    // Fetches the XML file into the destination folder under the address's last path segment. The
    // file is replaced only by a complete, well-formed document.
    void LoadXMLFile(const std::string& url, const std::string& destination);
    // Fetches the zip pack and unpacks it into the destination folder; it must create
    // documentsRootPath there.
    void LoadAssets(const std::string& url, const std::string& destination,
                    const std::string& documentsRootPath);
    // Cancels the running transfer and waits for it; it reports nothing more.
    void Cancel() { m_thread.Stop(); }
    // Waits for the running transfer to end by itself (tests).
    void Join() { m_thread.Join(); }
    // Removes the temporary files and staging folders a run that was killed mid-transfer left in
    // the folder; only while no transfer runs.
    static void RemoveLeftovers(const std::string& destination);

private:
    HttpClient m_client;
    TransferThread m_thread;
};
