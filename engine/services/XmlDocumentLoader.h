#pragma once

#include <cstddef>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace engine {

// Reads XML into a tinyxml2 document, refusing a file larger than its cap before reading it. Content
// files are checked strictly: well-formed XML 1.0 in UTF-8 (one root element, only the predefined
// entities, no document type declaration), faults tinyxml2 lets pass.
class XmlDocumentLoader {
public:
    enum class Status { Loaded, Missing, Empty, TooLarge, Unreadable, Malformed };

    // Files the game writes itself are checked by tinyxml2 alone: it writes whatever text a player
    // typed or a file system named, control characters included, and must read it back.
    enum class Check { WellFormed, ParserOnly };

    struct Result {
        Status status = Status::Missing;
        // Why the file was not loaded, as a phrase: "not well-formed XML at line 3: ...".
        std::string reason;
        bool loaded() const { return status == Status::Loaded; }
    };

    // A few line files' worth of text; data files of the game stay far below.
    static constexpr std::size_t kDefaultMaxBytes = 4u * 1024u * 1024u;

    // `path` is used as it is (absolute, or relative to the current folder). On anything but
    // Loaded the document is empty.
    static Result loadFile(const std::string& path, tinyxml2::XMLDocument& document,
                           std::size_t maxBytes = kDefaultMaxBytes, Check check = Check::WellFormed);
    // An empty or blank text gives Empty.
    static Result parse(const std::string& text, tinyxml2::XMLDocument& document,
                        Check check = Check::WellFormed);
};

} // namespace engine
