/*
 * Builds one pack from its list element: parsing in the constructor stores the children's values
 * through SerializeChildNode, and the url of a variant pack is completed afterwards. GetSize and
 * GetUserDefaultsKey then work from the resulting fields.
 */
#include "download/DownloadData.h"

#include "app/state/GOD.h"
#include "content/SupportedLanguage.h"

#include <tinyxml2.h>

#include <iostream>

DownloadData::DownloadData(DownloadDataType type, tinyxml2::XMLElement* element) : type(type) {
    // The type must be set before this call, since SerializeChildNode reads it to choose how a
    // size is stored.
    ParseXMLElement(element);
    const GOD* god = GOD::Instance();
    // With the directory "hd", a url of "packs/res-" becomes "packs/res-hd.zip".
    if (type == DownloadDataTypeResData) {
        url += god->currentResource.directory + ".zip";
    } else if (type == DownloadDataTypeAudioData) {
        url += (god->currentLanguage != nullptr ? god->currentLanguage->code : std::string()) + ".zip";
    }
}

void DownloadData::Print() {
    std::cout << "DownloadData type " << type << " url " << url << " version " << version << " root "
              << documentsRootPath << std::endl;
}

void DownloadData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    if (name == "version") {
        version = ElementText(child);
    } else if (name == "url") {
        url = ElementText(child);
    } else if (name == "info") {
        info = ElementText(child);
    } else if (name == "documentsRootPath") {
        documentsRootPath = ElementText(child);
    } else if (name == "size") {
        if (type == DownloadDataTypeData) {
            size = StringToFloat(ElementText(child));
            return;
        }
        // The element name of each variant is its key: a child named "en" holding 12.5 gives
        // sizes["en"] = 12.5, and a repeated name overwrites the earlier value.
        for (tinyxml2::XMLElement* variant = child->FirstChildElement(); variant != nullptr;
             variant = variant->NextSiblingElement()) {
            sizes[variant->Name()] = StringToFloat(ElementText(variant));
        }
    }
}

float DownloadData::GetSize(const std::string& resourceDirectory, const std::string& languageCode) const {
    float megabytes = size;
    if (type != DownloadDataTypeData) {
        const auto found = sizes.find(type == DownloadDataTypeResData ? resourceDirectory : languageCode);
        megabytes = found != sizes.end() ? found->second : 0.0f;
    }
    // The unset default (-1) must not shrink the total of the other packs.
    return megabytes > 0.0f ? megabytes : 0.0f;
}

std::string DownloadData::GetUserDefaultsKey() const {
    // Url "a.zip" with version "3" gives "a.zip:version3", so a new version or another variant
    // gets its own key.
    return url + ":version" + version;
}
