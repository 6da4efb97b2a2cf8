/*
 * Turns an XML element into a key with one text per child element, the child's tag name serving as
 * language code, and later picks the text filed under the current language's secondCode.
 */
#include "content/LocalizationNodeData.h"

#include "content/GameStateQueries.h"
#include "content/SupportedLanguage.h"
#include "content/records/XMLObject.h"

#include <tinyxml2.h>

std::unique_ptr<LocalizationNodeData> LocalizationNodeData::create(tinyxml2::XMLElement* node) {
    auto data = std::make_unique<LocalizationNodeData>();
    const tinyxml2::XMLAttribute* first = node->FirstAttribute();
    // Only the first attribute is looked at, so an element with another attribute ahead of "key"
    // ends up with an empty key.
    if (first != nullptr && std::string(first->Name()) == "key") {
        data->key = first->Value();
    }
    for (tinyxml2::XMLElement* child = node->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        data->values[child->Name()] = XMLObject::ElementText(child);
    }
    return data;
}

std::string LocalizationNodeData::ValueForLanguage(const SupportedLanguage* language) const {
    const SupportedLanguage* current = GameStateQueries::Current()->GetCurrentLanguage();
    if (current == nullptr) {
        return std::string();
    }
    auto found = values.find(current->secondCode);
    return found != values.end() ? found->second : std::string();
}
