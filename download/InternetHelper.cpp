/*
 * Asks on a background thread whether a server answers; the job works on its own copies of the
 * client and address. An empty address is reported as false without a request.
 */
#include "download/InternetHelper.h"

#include "engine/base/Value.h"

#include <utility>

InternetHelper::InternetHelper() : InternetHelper(HttpClient::Options::FromSettings()) {}

InternetHelper::InternetHelper(HttpClient::Options options) : m_client(std::move(options)) {}

void InternetHelper::checkInternetConnection(const std::string& url) {
    m_thread.Start([client = m_client, url](const TransferThread::Token& token) {
        std::string error;
        const bool available = !url.empty() && client.Answers(url, error);
        token.PostNotification(kNotification, [available] { return engine::BoolValue::create(available); });
    });
}
