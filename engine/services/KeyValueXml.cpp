/*
 * Converts between a flat list of pairs and an XML document, with the same element and attribute
 * names both ways. XmlDataFile does the file access, and its status decides whether read() goes on
 * to the entries. Order and repeated keys pass through unchanged, so a caller that needs unique
 * keys must merge them itself.
 */
#include "engine/services/KeyValueXml.h"

#include "engine/services/XmlDataFile.h"

#include <tinyxml2.h>

#include <iostream>

namespace engine::KeyValueXml {

namespace {

constexpr const char* kEntryElement = "entry";
constexpr const char* kKeyAttribute = "key";

} // namespace

Entries read(const std::string& path, const char* rootElement, const std::string& what,
             const std::string& fallback) {
    Entries entries;
    tinyxml2::XMLDocument document;
    const XmlDataFile::Status status = XmlDataFile::read(path, document, {what, rootElement, fallback});
    if (status == XmlDataFile::Status::Empty) {
        // Nothing to keep aside, but a store that should hold values and holds none is worth a word.
        std::cerr << what << ": " << path << ": file is empty; " << fallback << "\n";
    }
    if (status != XmlDataFile::Status::Loaded) {
        return entries;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    int skipped = 0;
    // Only direct children of the root with this element name are visited; other elements are
    // passed over without being counted.
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntryElement); entry;
         entry = entry->NextSiblingElement(kEntryElement)) {
        const char* key = entry->Attribute(kKeyAttribute);
        if (!key) {
            ++skipped;
            continue;
        }
        const char* text = entry->GetText();
        // GetText() returns null for an element without text, such as <entry key="a"/>, and a
        // std::string must not be built from null. The key is kept with an empty value.
        entries.emplace_back(key, text ? text : "");
    }
    if (skipped > 0) {
        std::cerr << what << ": " << path << ": " << skipped << " entries without a key were ignored\n";
    }
    return entries;
}

bool write(const std::string& path, const char* rootElement, const Entries& entries) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    // The document owns the nodes it creates and frees them with itself, so nothing is deleted
    // here.
    tinyxml2::XMLElement* root = document.NewElement(rootElement);
    document.InsertEndChild(root);
    for (const auto& [key, value] : entries) {
        tinyxml2::XMLElement* element = document.NewElement(kEntryElement);
        element->SetAttribute(kKeyAttribute, key.c_str());
        // tinyxml2 escapes special characters when it prints, so the value "a<b" goes in as it is.
        element->SetText(value.c_str());
        root->InsertEndChild(element);
    }
    return XmlDataFile::write(document, path);
}

} // namespace engine::KeyValueXml
