/*
 * Checks how XML text and files become a tinyxml2 document, and which status and reason the caller
 * gets back. A table of texts goes through parse(), where the reason column decides whether a row
 * must load or be refused with an empty document. The remaining tests cover blank text, the looser
 * ParserOnly check and the byte limit of loadFile().
 */
#include "engine/services/XmlDocumentLoader.h"

#include "tests/engine/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

using engine::XmlDocumentLoader;
using Status = XmlDocumentLoader::Status;

namespace {

// One row of the table. The text is a std::string so that a row can be joined from pieces.
struct Text {
    const char* what;
    std::string text;
    // Empty for a text that loads; else a piece of the reason.
    const char* reason;
};

void PrintTo(const Text& value, std::ostream* out) {
    *out << value.what;
}

class XmlDocumentLoaderTextTest : public testing::TestWithParam<Text> {};

// Each malformed text is one tinyxml2 alone accepts, unless the reason names a tinyxml2 error.
TEST_P(XmlDocumentLoaderTextTest, ContentIsReadOnlyWhenWellFormed) {
    tinyxml2::XMLDocument document;
    const XmlDocumentLoader::Result result = XmlDocumentLoader::parse(GetParam().text, document);
    const std::string reason = GetParam().reason;
    if (reason.empty()) {
        EXPECT_EQ(result.status, Status::Loaded) << result.reason;
        EXPECT_NE(document.RootElement(), nullptr);
        return;
    }
    EXPECT_EQ(result.status, Status::Malformed);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(result.reason.rfind("not well-formed XML at line ", 0), 0u) << result.reason;
    EXPECT_NE(result.reason.find(reason), std::string::npos) << result.reason;
    // A refused text must not leave a partly read tree behind for the caller to use.
    EXPECT_EQ(document.RootElement(), nullptr);
}

// The control character row is split in two because b is a hex digit: written as one literal,
// \x01b would be a single escape. The overlong row spells a slash in two bytes, which UTF-8
// forbids. The Latin-1 row shows that declaring another encoding does not make its byte
// acceptable.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlDocumentLoaderTextTest,
    testing::Values(
        Text{"plain",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<line><a x=\"1\">Zürich &amp; 公园</a></line>", ""},
        Text{"bom_comment_and_references",
             "\xEF\xBB\xBF<!-- c --><line>&#x263A;&#65;&lt;&gt;&quot;&apos;</line>", ""},
        Text{"bad_utf8", "<line>Z\xFCrich</line>", "not well-formed"},
        Text{"overlong_utf8", "<line>\xC0\xAF</line>", "not well-formed"},
        Text{"latin1_declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><line>Z\xFCrich</line>",
             "not well-formed"},
        Text{"unknown_entity", "<line>&auml;</line>", "undefined entity"},
        Text{"bare_ampersand", "<line>A & B</line>", "not well-formed"},
        Text{"two_roots", "<line/><line/>", "junk after document element"},
        Text{"double_dash_in_comment", "<line><!-- a -- b --></line>", "not well-formed"},
        Text{"late_declaration", "\n<?xml version=\"1.0\"?><line/>", "not at start of entity"},
        Text{"control_character", std::string("<line>a\x01") + "b</line>", "not well-formed"},
        Text{"less_than_in_attribute", "<line a=\"<\"/>", "not well-formed"},
        Text{"document_type", "<!DOCTYPE line [<!ENTITY park \"Park\">]><line>&park;</line>",
             "document type declaration is not allowed"},
        Text{"unclosed_element", "<line><level></line>", "at line 1"}),
    [](const testing::TestParamInfo<Text>& info) { return std::string(info.param.what); });

TEST(XmlDocumentLoaderTest, BlankTextIsEmptyAndDataFilesKeepWhatTinyxmlWrites) {
    tinyxml2::XMLDocument document;
    // White space alone counts as Empty and not as Malformed, so a caller can tell a blank file
    // from a damaged one.
    EXPECT_EQ(XmlDocumentLoader::parse(" \n\t", document).status, Status::Empty);
    // A name typed with a control character is written as it is and must read back.
    const std::string written =
        std::string("<userDefault><entry key=\"name\">A\x01") + "</entry></userDefault>";
    // XML 1.0 does not allow the character 0x01, so the default check refuses the text. The same
    // text loads when only tinyxml2 judges it.
    EXPECT_EQ(XmlDocumentLoader::parse(written, document).status, Status::Malformed);
    EXPECT_EQ(XmlDocumentLoader::parse(written, document, XmlDocumentLoader::Check::ParserOnly).status,
              Status::Loaded);
}

TEST(XmlDocumentLoaderTest, FilesAboveTheCapAreRefusedBeforeTheyAreRead) {
    TemporaryFolder folder;
    // The body is 6 + 1000 + 7 = 1013 bytes long. A limit of 1013 loads it, and a limit of 1012
    // refuses it with "too large (1013 bytes, at most 1012 are read)".
    const std::string body = "<line>" + std::string(1000, 'x') + "</line>";
    const std::string path = folder.write("line.xml", body);
    tinyxml2::XMLDocument document;
    EXPECT_EQ(XmlDocumentLoader::loadFile(path, document, body.size()).status, Status::Loaded);
    const XmlDocumentLoader::Result refused = XmlDocumentLoader::loadFile(path, document, body.size() - 1);
    EXPECT_EQ(refused.status, Status::TooLarge);
    EXPECT_EQ(refused.reason, "too large (" + std::to_string(body.size()) + " bytes, at most " +
                                  std::to_string(body.size() - 1) + " are read)");
    // The document still held the tree of the successful load above, so the refusal has to clear
    // it.
    EXPECT_EQ(document.RootElement(), nullptr);
    EXPECT_EQ(XmlDocumentLoader::loadFile(folder.path() + "none.xml", document).status, Status::Missing);
    EXPECT_GE(XmlDocumentLoader::kDefaultMaxBytes, 1024u * 1024u);
}

} // namespace
