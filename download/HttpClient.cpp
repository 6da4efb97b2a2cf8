/*
 * Wraps libcurl's easy interface in blocking calls: Fetch streams a url into a file, Answers only
 * asks whether a server responds. Both get a new handle from NewHandle, which holds the shared
 * limits and TLS settings. During Fetch, curl calls back into WriteToFile and ReportProgress,
 * which share one TransferState.
 */
#include "download/HttpClient.h"

#include "app/state/AssetSource.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace {

struct CurlCloser {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Lives on Fetch's stack and points to its arguments; that is enough because curl_easy_perform
// returns only after the last callback.
struct TransferState {
    std::FILE* file = nullptr;
    const HttpClient::KeepGoing* keepGoing = nullptr;
    const HttpClient::Progress* progress = nullptr;
    bool writeFailed = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t written = std::fwrite(data, size, count, state->file);
    state->writeFailed = state->writeFailed || written != count;
    // Returning fewer bytes than were offered makes curl abort the transfer with a write error.
    return written * size;
}

int ReportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    // An empty function means the transfer cannot be cancelled; a non-zero return makes curl
    // abort.
    if (*state->keepGoing && !(*state->keepGoing)()) {
        return 1;
    }
    // Reports before the first byte are passed over. The total is 0 as long as the server has not
    // given a length.
    if (*state->progress && received > 0) {
        (*state->progress)(static_cast<long>(received), static_cast<long>(total));
    }
    return 0;
}

std::unique_ptr<CURL, CurlCloser> NewHandle(const std::string& url, const HttpClient::Options& options) {
    // The global set-up must come before the first handle and run once, even when several threads
    // ask for handles together.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlCloser> handle(curl_easy_init());
    if (!handle) {
        return handle;
    }
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so their targets need the same limit to http and https as the first
    // address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, HttpClient::kConnectSeconds);
    // Gives up when the speed stays below 1 byte per second for stallSeconds; a slow transfer that
    // keeps moving has no overall time limit here.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    }
    // Threads must not be interrupted by the alarm signal curl would otherwise use for time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "railplay");
    return handle;
}

} // namespace

HttpClient::Options HttpClient::Options::FromSettings() {
    const AssetSource& source = AssetSource::Instance();
    Options options;
    options.caFile = source.GetCAFile();
    options.stallSeconds = source.GetStallSeconds();
    return options;
}

HttpClient::HttpClient(Options options) : m_options(std::move(options)) {}

bool HttpClient::Fetch(const std::string& url, const std::string& path, const KeepGoing& keepGoing,
                       const Progress& progress, std::string& error) const {
    std::unique_ptr<CURL, CurlCloser> handle = NewHandle(url, m_options);
    // Mode "wb" empties an existing file, so a failed fetch leaves partial content that the caller
    // has to remove.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!handle || !file) {
        error = !handle ? "no HTTP client" : "cannot write " + path;
        return false;
    }
    TransferState state{file.get(), &keepGoing, &progress};
    CURL* curl = handle.get();
    // Makes a status of 400 or above a failure, so that an error page is not taken for the
    // requested file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    // Curl's progress callback is off by default; without this line there would be neither
    // progress nor cancellation.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(curl);
    // Closing flushes buffered data, so a full disk may show only here. The release keeps the
    // deleter from closing the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (result != CURLE_OK) {
        error = url + ": " + curl_easy_strerror(result);
        return false;
    }
    if (state.writeFailed || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool HttpClient::Answers(const std::string& url, std::string& error) const {
    std::unique_ptr<CURL, CurlCloser> handle = NewHandle(url, m_options);
    if (!handle) {
        error = "no HTTP client";
        return false;
    }
    // Asks for the headers only. CURLOPT_FAILONERROR is not set, so a 404 still counts as an
    // answer.
    curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
    // Limits the whole request, unlike Fetch: a connect limit of 10 and a stall limit of 20 would
    // allow 30 seconds.
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, kConnectSeconds + m_options.stallSeconds);
    const CURLcode result = curl_easy_perform(handle.get());
    if (result != CURLE_OK) {
        error = url + ": " + curl_easy_strerror(result);
        return false;
    }
    return true;
}
