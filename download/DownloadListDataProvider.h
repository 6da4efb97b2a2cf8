#pragma once

#include "content/records/XMLObject.h"
#include "download/DownloadData.h"

#include <memory>
#include <string>
#include <vector>

// The packs of the download list file, in the order in which they are fetched.
class DownloadListDataProvider : public XMLObject {
public:
    static constexpr const char* kListVersion = "1.5";

    static DownloadListDataProvider* Instance();

    // Drops the old list, then reads the file: each "data", "resData" and "audioData" child of its
    // root becomes a pack; other children are passed over. A missing, empty or malformed file
    // gives an empty list.
    const std::vector<std::unique_ptr<DownloadData>>& ParseXML(const std::string& path);
    const std::vector<std::unique_ptr<DownloadData>>& GetList() const { return m_list; }

    void Print() override;
    void SerializeAttributes() override {}
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;

private:
    DownloadListDataProvider() = default;

    std::vector<std::unique_ptr<DownloadData>> m_list;
};
