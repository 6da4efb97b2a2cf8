#pragma once

#include "engine/services/XmlDocumentLoader.h"

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace engine {

// An XML file the game writes in its data folder (settings, profiles, rankings, task lists): read
// strictly, kept aside when damaged (DamagedFileKeeper) so that nothing a family made is lost, and
// saved atomically (AtomicFile).
class XmlDataFile {
public:
    enum class Status {
        Loaded,
        // No file, or one that is blank: there is nothing to lose, the caller starts afresh.
        Missing,
        Empty,
        // Too large, unreadable, not well-formed or with another root element: the file was kept
        // aside with one message, or left untouched where it could not be moved; start afresh.
        Damaged
    };

    struct Description {
        // Starts the message: "settings", "players".
        std::string who;
        // The root element the file must have; empty accepts any.
        std::string rootElement;
        // What the caller does instead, ending the message: "using default settings".
        std::string fallback;
        std::size_t maxBytes = 8u * 1024u * 1024u;
    };

    static Status read(const std::string& path, tinyxml2::XMLDocument& document, const Description& file);
    // False, with one message on stderr, when it cannot be written; the old file then stays.
    static bool write(const tinyxml2::XMLDocument& document, const std::string& path);
};

} // namespace engine
