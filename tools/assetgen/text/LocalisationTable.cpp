/*
 * Holds the texts by key and language, checks them against English and writes them as XML. load
 * reads one file per language through KeyValueFile, decodes each value and stores it with set,
 * which also keeps the key order that problems and toXml follow. toXml does no checking: a missing
 * text becomes an empty child, so problems should be asked first. printfConversions supplies the
 * lists by which translations are compared.
 */
#include "tools/assetgen/text/LocalisationTable.h"

#include "tools/assetgen/text/KeyValueFile.h"

#include <algorithm>
#include <cstring>
#include <tinyxml2.h>

namespace assetgen {

const std::vector<std::string>& LocalisationTable::languages() {
    static const std::vector<std::string> codes{"de", "en", "es", "nl", "zh-cn"};
    return codes;
}

std::string LocalisationTable::decodeValue(const std::string& value) {
    std::string inner = value;
    // Only one outer pair of quotes goes; a value that is a single quote stays as it is.
    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"')
        inner = inner.substr(1, inner.size() - 2);
    std::string decoded;
    // One pass from left to right, so an escaped backslash followed by n gives a backslash and an
    // n, not a line break. A backslash before any other character is kept.
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size()) {
            const char next = inner[i + 1];
            if (next == 'n' || next == '\\') {
                decoded += next == 'n' ? '\n' : '\\';
                ++i;
                continue;
            }
        }
        decoded += inner[i];
    }
    return decoded;
}

bool LocalisationTable::load(const std::filesystem::path& textsDir, std::string& error) {
    m_keys.clear();
    m_texts.clear();
    std::vector<std::string> order{"en"};
    for (const auto& code : languages())
        if (code != "en")
            order.push_back(code);
    for (const auto& code : order) {
        KeyValueFile file;
        if (!file.load(textsDir / (code + ".txt"), error))
            return false;
        for (const auto& entry : file.entries())
            set(entry.key, code, decodeValue(entry.value));
    }
    return true;
}

bool LocalisationTable::has(const std::string& key, const std::string& language) const {
    const auto found = m_texts.find(key);
    return found != m_texts.end() && found->second.count(language) != 0;
}

// A missing text and an empty one look the same here; has tells them apart.
const std::string& LocalisationTable::text(const std::string& key, const std::string& language) const {
    static const std::string empty;
    const auto found = m_texts.find(key);
    if (found == m_texts.end())
        return empty;
    const auto value = found->second.find(language);
    return value == found->second.end() ? empty : value->second;
}

void LocalisationTable::set(const std::string& key, const std::string& language, const std::string& text) {
    auto& values = m_texts[key];
    // No languages yet means a new key. The text is stored right after, so each key enters m_keys
    // once.
    if (values.empty())
        m_keys.push_back(key);
    values[language] = text;
}

std::vector<std::string> LocalisationTable::problems() const {
    std::vector<std::string> found;
    for (const auto& key : m_keys) {
        // If English lacks the key, this list is empty, and translations with conversions are
        // reported as well as the missing text.
        const auto reference = printfConversions(text(key, "en"));
        for (const auto& code : languages()) {
            if (!has(key, code)) {
                found.push_back("text \"" + key + "\" is missing in " + code);
                continue;
            }
            if (text(key, code).empty())
                found.push_back("text \"" + key + "\" is empty in " + code);
            // Order counts too: "%d %s" differs from "%s %d", since arguments are passed by
            // position.
            if (printfConversions(text(key, code)) != reference)
                found.push_back("text \"" + key + "\" has other printf conversions in " + code +
                                " than in en");
        }
    }
    return found;
}

std::string LocalisationTable::toXml() const {
    return languageTableXml("localization", m_keys, [this](const std::string& key, const std::string& code) {
        return text(key, code);
    });
}

std::string languageTableXml(
    const char* rootName, const std::vector<std::string>& keys,
    const std::function<std::string(const std::string& key, const std::string& language)>& value) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    auto* root = document.NewElement(rootName);
    document.InsertEndChild(root);
    for (const auto& key : keys) {
        auto* node = document.NewElement("node");
        node->SetAttribute("key", key.c_str());
        for (const auto& code : LocalisationTable::languages()) {
            // The document owns every node it creates, so nothing is freed here.
            auto* child = document.NewElement(code.c_str());
            child->SetText(value(key, code).c_str());
            node->InsertEndChild(child);
        }
        root->InsertEndChild(node);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

std::vector<std::string> printfConversions(const std::string& text) {
    static const char* const flags = "-+ #0123456789.*hlLqjzt";
    static const char* const kinds = "diouxXeEfFgGaAcspn";
    std::vector<std::string> conversions;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        // strchr also finds the terminating '\0' of flags, hence the extra test. A blank is a
        // flag, so "50% of" yields "% o".
        while (j < text.size() && std::strchr(flags, text[j]) != nullptr && text[j] != '\0')
            ++j;
        if (j < text.size() && std::strchr(kinds, text[j]) != nullptr) {
            conversions.push_back(text.substr(i, j - i + 1));
            i = j;
        } else {
            // i stays at the '%', so the scan goes on with the very next character: "%-%s" gives
            // "%?" and then "%s".
            conversions.push_back("%?");
        }
    }
    return conversions;
}

} // namespace assetgen
