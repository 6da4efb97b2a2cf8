/*
 * Builds asset addresses by joining text to a base URL, adding a slash where the base lacks one:
 * base assets and name list give assets/list.xml.
 */
#include "download/URLHandler.h"

#include "app/state/AssetSource.h"

namespace {

bool HasScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

std::string URLHandler::GetBaseURL() {
    std::string base = AssetSource::Instance().GetBaseURL();
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    return base;
}

std::string URLHandler::GetXMLURL(const std::string& name) {
    return GetBaseURL() + name + ".xml";
}

std::string URLHandler::GetPackURL(const std::string& url) {
    return HasScheme(url) ? url : GetBaseURL() + url;
}
