#include "engine/services/DictionaryFile.h"

#include "engine/services/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <iostream>

namespace engine {

namespace {

constexpr const char* kRootElement = "dictionary";
constexpr const char* kEntryElement = "entry";
constexpr const char* kKeyAttribute = "key";

} // namespace

DictionaryFile DictionaryFile::read(const std::string& path) {
    DictionaryFile dictionary;
    FileUtils& files = FileUtils::getInstance();
    if (!files.isAbsoluteFileExist(path)) {
        return dictionary;
    }
    const std::optional<std::string> content = files.getStringFromFile(path);
    tinyxml2::XMLDocument document;
    if (!content || document.Parse(content->data(), content->size()) != tinyxml2::XML_SUCCESS) {
        std::cerr << "DictionaryFile: \"" << path << "\" is unreadable or not valid XML ("
                  << (content ? document.ErrorStr() : "cannot read") << "); using an empty list\n";
        return dictionary;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::string(root->Name()) != kRootElement) {
        std::cerr << "DictionaryFile: \"" << path << "\" has no <" << kRootElement
                  << "> root; using an empty list\n";
        return dictionary;
    }
    int skipped = 0;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntryElement); entry;
         entry = entry->NextSiblingElement(kEntryElement)) {
        const char* key = entry->Attribute(kKeyAttribute);
        if (!key) {
            ++skipped;
            continue;
        }
        const char* text = entry->GetText();
        dictionary.setValue(key, text ? text : "");
    }
    if (skipped > 0) {
        std::cerr << "DictionaryFile: \"" << path << "\": " << skipped
                  << " entries without a key were ignored\n";
    }
    return dictionary;
}

bool DictionaryFile::hasKey(const std::string& key) const {
    return find(key) != m_entries.end();
}

std::optional<std::string> DictionaryFile::getValue(const std::string& key) const {
    const auto found = find(key);
    if (found == m_entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

void DictionaryFile::setValue(const std::string& key, const std::string& value) {
    const auto found = find(key);
    if (found == m_entries.end()) {
        m_entries.emplace_back(key, value);
    } else {
        found->second = value;
    }
}

bool DictionaryFile::removeKey(const std::string& key) {
    const auto found = find(key);
    if (found == m_entries.end()) {
        return false;
    }
    m_entries.erase(found);
    return true;
}

bool DictionaryFile::write(const std::string& path) const {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRootElement);
    document.InsertEndChild(root);
    for (const Entry& entry : m_entries) {
        tinyxml2::XMLElement* element = document.NewElement(kEntryElement);
        element->SetAttribute(kKeyAttribute, entry.first.c_str());
        element->SetText(entry.second.c_str());
        root->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero.
    const std::string content(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    return FileUtils::getInstance().writeStringToFileAtomically(content, path);
}

std::vector<DictionaryFile::Entry>::iterator DictionaryFile::find(const std::string& key) {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry& entry) { return entry.first == key; });
}

std::vector<DictionaryFile::Entry>::const_iterator DictionaryFile::find(const std::string& key) const {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry& entry) { return entry.first == key; });
}

} // namespace engine
