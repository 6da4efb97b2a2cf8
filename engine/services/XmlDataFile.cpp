/*
 * Puts a policy for damaged files around XmlDocumentLoader: a missing or blank file is reported as
 * such, while one that fails to load or has the wrong root is handed to DamagedFileKeeper with a
 * reason. Saving prints the document to memory first and then passes the complete text to the
 * atomic writer.
 */
#include "engine/services/XmlDataFile.h"

#include "engine/services/DamagedFileKeeper.h"
#include "engine/services/FileUtils.h"

#include <tinyxml2.h>

namespace engine {

XmlDataFile::Status XmlDataFile::read(const std::string& path, tinyxml2::XMLDocument& document,
                                      const Description& file) {
    const XmlDocumentLoader::Result result =
        XmlDocumentLoader::loadFile(path, document, file.maxBytes, XmlDocumentLoader::Check::ParserOnly);
    std::string reason = result.reason;
    switch (result.status) {
    case XmlDocumentLoader::Status::Missing:
        return Status::Missing;
    case XmlDocumentLoader::Status::Empty:
        return Status::Empty;
    case XmlDocumentLoader::Status::Loaded:
        // RootElement() is not null here, because the loader reports Loaded only for a document
        // that has one.
        if (file.rootElement.empty() || file.rootElement == document.RootElement()->Name()) {
            DamagedFileKeeper::forget(path);
            return Status::Loaded;
        }
        // The name is copied into the reason before Clear() destroys the element that owns it.
        reason = std::string("its root element is <") + document.RootElement()->Name() + ">, not <" +
                 file.rootElement + ">";
        document.Clear();
        break;
    // Too large, unreadable and malformed files keep the loader's own reason.
    default:
        break;
    }
    DamagedFileKeeper::keepAside(path, file.who, "not readable (" + reason + ")", file.fallback);
    return Status::Damaged;
}

bool XmlDataFile::write(const tinyxml2::XMLDocument& document, const std::string& path) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero.
    const std::string text(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    return FileUtils::getInstance().writeStringToFileAtomically(text, path);
}

} // namespace engine
