/*
 * Turns a narration line into the sentence to be spoken. parse splits the line into text keys with
 * their values and must succeed before compose, which looks the keys up for one language, fills in
 * the values and joins the texts. One parsed line can be composed for several languages, since
 * compose leaves the parts unchanged.
 */
#include "tools/assetgen/sound/SpokenText.h"

#include "tools/assetgen/text/LocalisationTable.h"

#include <sstream>

namespace assetgen {
namespace {

// Latin and Chinese sentence ends, and the ellipsis.
bool endsSentence(const std::string& text) {
    // The marks are compared as byte suffixes, because those beyond ASCII take several bytes in
    // UTF-8.
    for (const char* end : {".", "!", "?", ":", ";", "\xE2\x80\xA6", "\xE3\x80\x82", "\xEF\xBC\x81",
                            "\xEF\xBC\x9F", "\xEF\xBC\x9A"}) {
        const std::string tail(end);
        if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
            return true;
    }
    return false;
}

std::vector<std::string> splitValues(const std::string& list) {
    std::vector<std::string> values;
    std::istringstream in(list);
    std::string value;
    // An empty list gives no values, so "key()" equals "key"; a comma at the end adds none either,
    // so "7," is one value.
    while (std::getline(in, value, ','))
        values.push_back(value);
    return values;
}

} // namespace

bool SpokenText::parse(const std::string& line, std::string& error) {
    m_parts.clear();
    std::istringstream words(line);
    std::string word;
    // Words end at blanks, so a value cannot hold one: "key(a b)" fails at "key(a".
    while (words >> word) {
        Part part;
        const size_t open = word.find('(');
        part.key = word.substr(0, open);
        if (open != std::string::npos) {
            if (word.back() != ')' || part.key.empty()) {
                error = "\"" + word + "\" must be a text key with its values in parentheses, as in key(7)";
                return false;
            }
            // For "key(7)" open is 3 and the size 6, so one character is taken from index 4.
            part.values = splitValues(word.substr(open + 1, word.size() - open - 2));
        }
        m_parts.push_back(part);
    }
    if (m_parts.empty()) {
        error = "names no text key";
        return false;
    }
    return true;
}

bool SpokenText::compose(const LocalisationTable& texts, const std::string& language, std::string& spoken,
                         std::string& error) const {
    spoken.clear();
    for (const Part& part : m_parts) {
        if (!texts.has(part.key, language)) {
            error = "text \"" + part.key + "\" is missing in " + language;
            return false;
        }
        std::string text = texts.text(part.key, language);
        const std::vector<std::string> conversions = printfConversions(text);
        if (conversions.size() != part.values.size()) {
            error = "text \"" + part.key + "\" shows " + std::to_string(conversions.size()) + " values in " +
                    language + ", the line gives " + std::to_string(part.values.size());
            return false;
        }
        for (const std::string& value : part.values) {
            // The counts may agree and this still fail: a text with "%d" has one conversion but no
            // "%s" to replace.
            const size_t at = text.find("%s");
            if (at == std::string::npos) {
                error = "text \"" + part.key + "\" in " + language + " takes no text value (\"%s\")";
                return false;
            }
            text.replace(at, 2, value);
        }
        for (auto& c : text)
            if (c == '\n')
                c = ' ';
        // Chinese writes its full stop without a blank.
        const bool chinese = language == "zh-cn";
        // Looks at what was said so far, before the next text is added, so the last text gets no
        // full stop.
        if (!spoken.empty() && !endsSentence(spoken))
            spoken += chinese ? "\xE3\x80\x82" : ".";
        if (!spoken.empty() && !chinese)
            spoken += ' ';
        spoken += text;
    }
    return true;
}

} // namespace assetgen
