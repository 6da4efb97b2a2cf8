/*
 * Turns the list file into owned pack objects: ParseXML loads and parses the text and hands the
 * root to the base class, whose walk comes back through SerializeChildNode to append a pack for
 * each known child.
 */
#include "download/DownloadListDataProvider.h"

#include "engine/services/FileUtils.h"

#include <tinyxml2.h>

#include <iostream>
#include <optional>

DownloadListDataProvider* DownloadListDataProvider::Instance() {
    static DownloadListDataProvider instance;
    return &instance;
}

const std::vector<std::unique_ptr<DownloadData>>&
DownloadListDataProvider::ParseXML(const std::string& path) {
    // This destroys the earlier packs, so raw pointers taken from the old list must be dropped
    // before parsing again.
    m_list.clear();
    const std::optional<std::string> text = engine::FileUtils::getInstance().getStringFromFile(path);
    if (!text || text->empty()) {
        return m_list;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        // A malformed file is logged, while a missing or empty one gives the empty list silently.
        std::cerr << "download list " << path << ": " << document.ErrorStr() << std::endl;
        return m_list;
    }
    ParseXMLElement(document.RootElement());
    return m_list;
}

void DownloadListDataProvider::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    if (name == "data") {
        m_list.push_back(std::make_unique<DownloadData>(DownloadDataTypeData, child));
    } else if (name == "resData") {
        m_list.push_back(std::make_unique<DownloadData>(DownloadDataTypeResData, child));
    } else if (name == "audioData") {
        m_list.push_back(std::make_unique<DownloadData>(DownloadDataTypeAudioData, child));
    }
}

void DownloadListDataProvider::Print() {
    for (const auto& pack : m_list) {
        pack->Print();
    }
}
