#pragma once

#include "content/records/XMLObject.h"

#include <map>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

// The kind of a pack in the download list, by its element's name.
enum DownloadDataType {
    DownloadDataTypeData = 0,
    DownloadDataTypeResData = 1,
    DownloadDataTypeAudioData = 2
};

// One pack of the download list: where it is, what it is called while it is fetched, which folder
// unpacking it creates, and its size in megabytes (per resource set or per language for the packs
// that have variants).
class DownloadData : public XMLObject {
public:
    // Reads the element, then appends the current resource set's directory or language code and
    // ".zip" to the url of the packs that have variants.
    DownloadData(DownloadDataType type, tinyxml2::XMLElement* element);

    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

    // The size in megabytes for this resource set and language; missing or not positive gives 0.
    float GetSize(const std::string& resourceDirectory, const std::string& languageCode) const;
    // The settings key that holds true once this pack (this url and version) has been fetched.
    std::string GetUserDefaultsKey() const;

    DownloadDataType type;
    std::string version;
    std::string url;
    std::string info;
    std::string documentsRootPath;
    float size = -1.0f;
    std::map<std::string, float> sizes;
};
