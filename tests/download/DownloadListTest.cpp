/*
 * Checks how a download list in XML becomes a list of packs and how addresses are put together.
 * Parse writes the text to a temporary file and hands it to the shared list provider, whose result
 * depends on the resource set and language chosen beforehand. The provider keeps one list, so a
 * new parse replaces the last. The address tests need no list; they set the asset server through
 * the stored setting and through the override for the run.
 */
#include "app/state/AssetSource.h"
#include "download/DownloadListDataProvider.h"
#include "download/URLHandler.h"

#include "tests/support/GameStateTest.h"

#include <vector>

namespace {

// Five entries, of which the unknown element is skipped, so four packs remain in document order.
// The addresses of resData and audioData are beginnings that the resource set or the language
// completes, and their sizes are given per variant. The last pack has neither version nor size.
const char* const kList = R"(<downloadList>
  <data><version>3</version><url>data.zip</url><info>Sounds</info>
    <documentsRootPath>AUDIO/Driving</documentsRootPath><size>1.5</size></data>
  <resData><version>2</version><url>res-</url><info>download_info_pictures</info>
    <documentsRootPath>Common</documentsRootPath>
    <size><resources-phone>4</resources-phone><resources-phonehd>11.25</resources-phonehd></size></resData>
  <unknownPack><url>ignored.zip</url></unknownPack>
  <audioData><version>1</version><url>https://cdn.example/voices-</url>
    <documentsRootPath>AUDIO/ORBA Detektiv/DG1</documentsRootPath>
    <size><de>3</de><en>-2</en></size></audioData>
  <data><url>nosize.zip</url></data>
</downloadList>)";

class DownloadListTest : public GameStateTest {
protected:
    // One test overrides the server address of the shared asset source, which must not outlast it.
    void TearDown() override {
        AssetSource::Instance().Reset();
        GameStateTest::TearDown();
    }

    // Hands back a reference, not a copy, so a result has to be read before the next call replaces
    // the list.
    const std::vector<std::unique_ptr<DownloadData>>& Parse(const std::string& text) {
        return DownloadListDataProvider::Instance()->ParseXML(folder().write("1.5.xml", text));
    }
};

// The addresses and sizes run parallel to the four parsed packs, so both vectors need exactly four
// entries in the order of the list.
struct ListCase {
    engine::LanguageType language;
    const char* resourceDirectory;
    std::vector<std::string> urls;
    std::vector<float> sizes;
    const char* audioKey;
};

class DownloadListCaseTest : public DownloadListTest, public testing::WithParamInterface<ListCase> {};

// The packs with variants follow the resource set and the language: a new language is a new pack.
TEST_P(DownloadListCaseTest, PacksFollowResourceSetAndLanguage) {
    const ListCase& c = GetParam();
    UseLanguage(c.language);
    // Resource set and language must be in place before parsing, since the parsed address already
    // contains them: res- with resources-phonehd becomes res-resources-phonehd.zip, and voices-
    // with en becomes voices-en.zip.
    GOD::Instance()->currentResource.directory = c.resourceDirectory;
    const auto& list = Parse(kList);
    // A wrong count ends the test here, because the loop below uses the index on the expected
    // values too.
    ASSERT_EQ(list.size(), 4u);
    const std::string language = GOD::Instance()->currentLanguage->code;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->url, c.urls[i]) << i;
        // The size is looked up per variant: the voices count 3 for de, but 0 for en, whose entry
        // is -2.
        EXPECT_FLOAT_EQ(list[i]->GetSize(c.resourceDirectory, language), c.sizes[i]) << i;
    }
    EXPECT_EQ(list[0]->type, DownloadDataTypeData);
    EXPECT_EQ(list[1]->type, DownloadDataTypeResData);
    EXPECT_EQ(list[2]->type, DownloadDataTypeAudioData);
    EXPECT_EQ(list[1]->info, "download_info_pictures");
    EXPECT_EQ(list[1]->documentsRootPath, "Common");
    EXPECT_EQ(list[0]->GetUserDefaultsKey(), "data.zip:version3");
    // The key holds the completed address, so voices-de.zip and voices-en.zip are remembered
    // separately although they come from one list entry.
    EXPECT_EQ(list[2]->GetUserDefaultsKey(), c.audioKey);
}

INSTANTIATE_TEST_SUITE_P(Devices, DownloadListCaseTest,
                         testing::Values(
                             // A negative size and a pack without size count nothing.
                             ListCase{engine::LanguageType::English,
                                      "resources-phonehd",
                                      {"data.zip", "res-resources-phonehd.zip",
                                       "https://cdn.example/voices-en.zip", "nosize.zip"},
                                      {1.5f, 11.25f, 0.0f, 0.0f},
                                      "https://cdn.example/voices-en.zip:version1"},
                             // No size for this resource set counts nothing either.
                             ListCase{engine::LanguageType::German,
                                      "resources-tablethd",
                                      {"data.zip", "res-resources-tablethd.zip",
                                       "https://cdn.example/voices-de.zip", "nosize.zip"},
                                      {1.5f, 0.0f, 3.0f, 0.0f},
                                      "https://cdn.example/voices-de.zip:version1"}));

// The damaged text leaves its elements unclosed. The good list is parsed before each bad one, so
// an empty result shows that the old packs were dropped and not merely that none were there.
TEST_F(DownloadListTest, AMissingOrDamagedListIsEmptyAndReplacesTheOldOne) {
    EXPECT_EQ(Parse(kList).size(), 4u);
    EXPECT_TRUE(Parse("<downloadList><data>").empty());
    EXPECT_EQ(Parse(kList).size(), 4u);
    EXPECT_TRUE(DownloadListDataProvider::Instance()->ParseXML(folder().path() + "missing.xml").empty());
}

// The stored address has no slash at its end and the override has one, yet both give a single
// slash before the file name. A pack address that is already complete is kept as it is.
TEST_F(DownloadListTest, AddressesLieBelowTheAssetServer) {
    engine::UserDefault::getInstance().setStringForKey(AssetSource::kBaseURLKey,
                                                       "https://assets.example/packs");
    EXPECT_EQ(URLHandler::GetXMLURL("1.5"), "https://assets.example/packs/1.5.xml");
    EXPECT_EQ(URLHandler::GetPackURL("data.zip"), "https://assets.example/packs/data.zip");
    EXPECT_EQ(URLHandler::GetPackURL("http://other.example/data.zip"), "http://other.example/data.zip");
    // The override for this run wins over the stored setting, which is still in place.
    AssetSource::Instance().SetBaseURLForThisRun("http://127.0.0.1:8000/");
    EXPECT_EQ(URLHandler::GetXMLURL("1.5"), "http://127.0.0.1:8000/1.5.xml");
}

} // namespace
