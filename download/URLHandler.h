#pragma once

#include <string>

// Addresses on the asset server.
class URLHandler {
public:
    // The asset base URL + name + ".xml".
    static std::string GetXMLURL(const std::string& name);
    // A pack's url as the list gives it: an absolute http(s) address stays as it is, anything else
    // is taken relative to the asset base URL, so a list can be served from any folder.
    static std::string GetPackURL(const std::string& url);
    // The base URL, ending in "/" when it is not empty.
    static std::string GetBaseURL();
};
