#include "engine/services/KeyValueXml.h"

#include "engine/services/FileUtils.h"

#include <tinyxml2.h>

#include <iostream>
#include <optional>

namespace engine::KeyValueXml {

namespace {

constexpr const char* kEntryElement = "entry";
constexpr const char* kKeyAttribute = "key";

} // namespace

Entries read(const std::string& path, const char* rootElement, const std::string& what,
             const std::string& fallback) {
    Entries entries;
    FileUtils& files = FileUtils::getInstance();
    if (!files.isAbsoluteFileExist(path)) {
        return entries;
    }
    const std::optional<std::string> content = files.getStringFromFile(path);
    tinyxml2::XMLDocument document;
    if (!content || document.Parse(content->data(), content->size()) != tinyxml2::XML_SUCCESS) {
        std::cerr << what << " \"" << path << "\" is unreadable or not valid XML ("
                  << (content ? document.ErrorStr() : "cannot read") << "); " << fallback << "\n";
        return entries;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::string(root->Name()) != rootElement) {
        std::cerr << what << " \"" << path << "\" has no <" << rootElement << "> root; " << fallback << "\n";
        return entries;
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
        entries.emplace_back(key, text ? text : "");
    }
    if (skipped > 0) {
        std::cerr << what << " \"" << path << "\": " << skipped << " entries without a key were ignored\n";
    }
    return entries;
}

bool write(const std::string& path, const char* rootElement, const Entries& entries) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(rootElement);
    document.InsertEndChild(root);
    for (const auto& [key, value] : entries) {
        tinyxml2::XMLElement* element = document.NewElement(kEntryElement);
        element->SetAttribute(kKeyAttribute, key.c_str());
        element->SetText(value.c_str());
        root->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero.
    const std::string content(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    return FileUtils::getInstance().writeStringToFileAtomically(content, path);
}

} // namespace engine::KeyValueXml
