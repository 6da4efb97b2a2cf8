/*
 * Turns a file or a text into a tinyxml2 document, or into a status with a phrase saying why not.
 * loadFile() deals with existence, size and reading, then hands the text to parse(), which runs
 * tinyxml2 and, for Check::WellFormed, a second pass with expat. The expat pass builds nothing; it
 * only accepts or refuses the text. Failures past the blank check clear the document again, so no
 * partial tree reaches the caller.
 */
#include "engine/services/XmlDocumentLoader.h"

#include <expat.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Passed to the expat handler as user data. The flag lets wellFormedError() tell a stop made by
// the handler from a fault expat found itself.
struct StrictCheck {
    XML_Parser parser = nullptr;
    bool sawDocumentType = false;
};

void refuseDocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    // tinyxml2 ignores a document type, and with it any entity it declares: a file that needs one is
    // not read as its author meant.
    auto* check = static_cast<StrictCheck*>(data);
    check->sawDocumentType = true;
    // XML_FALSE makes the stop final, so XML_Parse returns an error and parsing cannot be resumed.
    XML_StopParser(check->parser, XML_FALSE);
}

// Asks the parser where it stands, so it has to be called before XML_ParserFree.
std::string position(XML_Parser parser) {
    return "at line " + std::to_string(XML_GetCurrentLineNumber(parser));
}

// Empty when the text is well-formed, else why not.
std::string wellFormedError(const std::string& text) {
    // XML_Parse takes its length as an int, so a longer text would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return "too large to check";
    }
    StrictCheck check;
    // Naming the encoding overrides the declaration: tinyxml2 reads nothing but UTF-8.
    check.parser = XML_ParserCreate("UTF-8");
    if (check.parser == nullptr) {
        return "no memory to check it";
    }
    XML_SetUserData(check.parser, &check);
    XML_SetStartDoctypeDeclHandler(check.parser, refuseDocumentType);
    std::string error;
    // XML_TRUE marks this as the last piece of input, so an element still open at the end is an
    // error too.
    if (XML_Parse(check.parser, text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK) {
        error = check.sawDocumentType
                    ? position(check.parser) + ": a document type declaration is not allowed"
                    : position(check.parser) + ": " + XML_ErrorString(XML_GetErrorCode(check.parser));
    }
    XML_ParserFree(check.parser);
    return error;
}

XmlDocumentLoader::Result failure(XmlDocumentLoader::Status status, std::string reason) {
    return {status, std::move(reason)};
}

} // namespace

XmlDocumentLoader::Result XmlDocumentLoader::loadFile(const std::string& path,
                                                      tinyxml2::XMLDocument& document, std::size_t maxBytes,
                                                      Check check) {
    document.Clear();
    std::error_code error;
    if (!fs::exists(path, error)) {
        return failure(Status::Missing, "file not found");
    }
    // The error_code overload reports a failure here instead of throwing.
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return failure(Status::Unreadable, "cannot be read (" + error.message() + ")");
    }
    // A file of exactly maxBytes is still read.
    if (size > maxBytes) {
        return failure(Status::TooLarge, "too large (" + std::to_string(size) + " bytes, at most " +
                                             std::to_string(maxBytes) + " are read)");
    }
    std::ifstream stream(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A stream that could not be opened has its fail bit set without the end bit. Without this
    // test its empty text would come back from parse() as Empty, which callers treat as nothing to
    // lose.
    if (!stream.good() && !stream.eof()) {
        return failure(Status::Unreadable, "cannot be read");
    }
    return parse(text, document, check);
}

XmlDocumentLoader::Result XmlDocumentLoader::parse(const std::string& text, tinyxml2::XMLDocument& document,
                                                   Check check) {
    document.Clear();
    // Tested before tinyxml2 sees the text, so a blank file gets its own status instead of
    // Malformed. These four characters are all the white space XML knows.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        return failure(Status::Empty, "file is empty");
    }
    std::string error;
    // The order matters: the root is looked up only after a successful parse, and a text holding
    // just a comment parses but has no root.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = "at line " + std::to_string(document.ErrorLineNum()) + ": " + document.ErrorStr();
    } else if (document.RootElement() == nullptr) {
        error = "without a root element";
    } else if (check == Check::WellFormed) {
        // Second, for what tinyxml2 accepted.
        error = wellFormedError(text);
    }
    if (!error.empty()) {
        // Needed above all when expat refuses what tinyxml2 accepted, as the document then holds a
        // full tree. The error text was copied before this, since clearing resets tinyxml2's own.
        document.Clear();
        return failure(Status::Malformed, "not well-formed XML " + error);
    }
    return {Status::Loaded, std::string()};
}

} // namespace engine
