#include "content/XMLFileReader.h"

#include "engine/services/FileUtils.h"

#include <tinyxml2.h>

#include <iostream>

bool XMLFileReader::Read(const std::string& fileName, tinyxml2::XMLDocument& document) {
    document.Clear();
    std::optional<std::string> text = engine::FileUtils::getInstance().getStringFromFile(fileName);
    if (!text) {
        std::cerr << "content: " << fileName << ": file not found" << std::endl;
        return false;
    }
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        std::cerr << "content: " << fileName << ": file is empty" << std::endl;
        return false;
    }
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        std::cerr << "content: " << fileName << ": not well-formed XML at line " << document.ErrorLineNum()
                  << ": " << document.ErrorStr() << std::endl;
        document.Clear();
        return false;
    }
    if (document.RootElement() == nullptr) {
        std::cerr << "content: " << fileName << ": no root element" << std::endl;
        return false;
    }
    return true;
}
