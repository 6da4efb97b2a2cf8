#pragma once

#include "download/HttpClient.h"
#include "download/TransferThread.h"

#include <string>

// Whether the asset server can be reached: a HEAD request to its base address in the background,
// answered once per question on the main thread as kNotification with a boolean. Destroying the
// helper cancels a running question; it is then not answered.
class InternetHelper {
public:
    static constexpr const char* kNotification = "NOTIFICATION_INTERNET_AVAILABLE";

    // The client's options are read on the main thread, from the asset settings.
    InternetHelper();
    explicit InternetHelper(HttpClient::Options options);

    void checkInternetConnection(const std::string& url);
    void Cancel() { m_thread.Stop(); }
    void Join() { m_thread.Join(); }

private:
    HttpClient m_client;
    TransferThread m_thread;
};
