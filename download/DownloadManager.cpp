/*
 * Runs each transfer as a job on the manager's thread: the job downloads to a temporary file in
 * the destination folder, checks or unpacks it, removes the temporary file and posts the result
 * last. Cancellation reaches the job through its token, which the HTTP client polls by way of a
 * callback.
 */
#include "download/DownloadManager.h"

#include "download/PackUnpacker.h"
#include "download/ProgressData.h"

#include <tinyxml2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh file in the folder for the transfer to write; empty when none can be made.
std::string TemporaryFileIn(const std::string& folder, const std::string& suffix) {
    std::error_code error;
    // A failure here needs no check of its own: without the folder, mkstemps fails below and the
    // result is empty.
    fs::create_directories(folder, error);
    std::string pattern =
        (fs::path(folder) / (std::string(DownloadManager::kTemporaryPrefix) + "XXXXXX" + suffix)).string();
    // Replaces the six X's in place with a unique name and creates the file. It needs the suffix
    // length, 4 for ".xml", to find the X's in front of it.
    const int file = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (file < 0) {
        return {};
    }
    ::close(file);
    return pattern;
}

// The address's last path segment, without query or fragment; empty when it is no plain name.
std::string FileNameOf(const std::string& url) {
    // For "lists/packs.xml?v=2" this leaves "lists/packs.xml", and the next line "packs.xml".
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
    // name.
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return PackUnpacker::IsInsidePath(name) && name != "." ? name : std::string();
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

void DownloadManager::RemoveLeftovers(const std::string& destination) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(destination, error)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (name.rfind(kTemporaryPrefix, 0) == 0 || name.rfind(PackUnpacker::kStagingPrefix, 0) == 0) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

DownloadManager::DownloadManager() : DownloadManager(HttpClient::Options::FromSettings()) {}

DownloadManager::DownloadManager(HttpClient::Options options) : m_client(std::move(options)) {}

void DownloadManager::LoadXMLFile(const std::string& url, const std::string& destination) {
    // The client and strings are captured by value because the job runs on after this method has
    // returned.
    m_thread.Start([client = m_client, url, destination](const TransferThread::Token& token) {
        const std::string name = FileNameOf(url);
        const std::string temporary = name.empty() ? std::string() : TemporaryFileIn(destination, ".xml");
        std::string error = name.empty() ? "no file name in " + url : "cannot write in " + destination;
        // An empty temporary name skips the fetch and keeps the error text chosen above.
        bool fetched = !temporary.empty() &&
                       client.Fetch(
                           url, temporary, [&token] { return !token.IsCancelled(); }, nullptr, error);
        if (fetched) {
            tinyxml2::XMLDocument document;
            fetched = document.LoadFile(temporary.c_str()) == tinyxml2::XML_SUCCESS;
            error = fetched ? error : url + ": not a well-formed XML document";
        }
        std::error_code renamed;
        if (fetched) {
            // Both names lie in the same folder, so the rename replaces the old list in one step
            // and a reader sees either the old document or the new one.
            fs::rename(temporary, fs::path(destination) / name, renamed);
            fetched = !renamed;
            error = fetched ? error : "cannot store " + name + ": " + renamed.message();
        }
        // After a successful rename the temporary name no longer exists and this does nothing;
        // otherwise it deletes the partial or rejected file.
        RemoveQuietly(temporary);
        if (!fetched && !token.IsCancelled()) {
            std::cerr << "download: " << error << std::endl;
        }
        token.PostNotification(fetched ? kXMLFinished : kXMLFailed);
    });
}

void DownloadManager::LoadAssets(const std::string& url, const std::string& destination,
                                 const std::string& documentsRootPath) {
    m_thread.Start([client = m_client, url, destination,
                    documentsRootPath](const TransferThread::Token& token) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point lastPost;
        long lastPosted = 0;
        long received = 0;
        // The total is 0 while the length is unknown, which gives fraction 0; 5 of 20 bytes gives
        // 0.25. The inner lambda copies its numbers, so it does not depend on this job's locals.
        auto post = [&token, &lastPosted](long bytes, long total) {
            lastPosted = bytes;
            const float fraction = total > 0 ? static_cast<float>(bytes) / static_cast<float>(total) : 0.0f;
            token.PostNotification(kProgressChanged, [fraction, bytes, total] {
                return ProgressData::create(fraction, static_cast<int>(bytes), static_cast<int>(total));
            });
        };
        long expected = 0;
        // Remembers every report but posts only when the bytes changed and the interval has
        // passed: with 0.1 s, a report 0.04 s after the last post is just stored in received and
        // expected.
        auto progress = [&](long bytes, long total) {
            received = bytes;
            expected = total;
            const Clock::time_point now = Clock::now();
            if (bytes != lastPosted &&
                std::chrono::duration<double>(now - lastPost).count() >= kProgressInterval) {
                lastPost = now;
                post(bytes, total);
            }
        };
        auto keepGoing = [&token] { return !token.IsCancelled(); };

        const std::string temporary = TemporaryFileIn(destination, ".zip");
        std::string error = "cannot write in " + destination;
        bool done = !temporary.empty() && client.Fetch(url, temporary, keepGoing, progress, error);
        // Posts the last count if the interval held it back, for instance 1000 bytes when 900 was
        // the last posted.
        if (done && received != lastPosted) {
            post(received, expected);
        }
        // Unpack returns an empty string for success. It gets the same keepGoing, so a cancel can
        // also stop the unpacking.
        if (done) {
            error = PackUnpacker::Unpack(temporary, destination, documentsRootPath, keepGoing);
            done = error.empty();
            error = url + ": " + error;
        }
        RemoveQuietly(temporary);
        // A cancelled transfer ends as not done too, but it is no error and is not logged.
        if (!done && !token.IsCancelled()) {
            std::cerr << "download: " << error << std::endl;
        }
        token.PostNotification(done ? kFinished : kFailed);
    });
}
