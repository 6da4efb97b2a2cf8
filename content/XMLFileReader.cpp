/*
 * Resolves a content file's name through the engine's search paths and loads it into the caller's
 * document, reporting a failure of either step.
 */
#include "content/XMLFileReader.h"

#include "engine/services/FileUtils.h"
#include "engine/services/XmlDocumentLoader.h"

#include <tinyxml2.h>

#include <iostream>

bool XMLFileReader::Read(const std::string& fileName, tinyxml2::XMLDocument& document) {
    // Cleared first, so a failed look-up can't leave the previous file's content behind.
    document.Clear();
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) {
        std::cerr << "content: " << fileName << ": file not found" << std::endl;
        return false;
    }
    const engine::XmlDocumentLoader::Result result = engine::XmlDocumentLoader::loadFile(path, document);
    if (!result.loaded()) {
        std::cerr << "content: " << fileName << ": " << result.reason << std::endl;
    }
    return result.loaded();
}
