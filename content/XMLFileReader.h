#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

// Reads one content file through the search paths into a document, strictly: a file that is missing,
// empty, larger than a few megabytes or not well-formed XML in UTF-8 (engine::XmlDocumentLoader)
// leaves the document empty and prints one message on stderr naming the file and the reason.
class XMLFileReader {
public:
    // True when the document holds a root element read from the file.
    static bool Read(const std::string& fileName, tinyxml2::XMLDocument& document);
};
