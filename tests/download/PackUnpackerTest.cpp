/*
 * Feeds hand-made zip files to PackUnpacker and compares the folders before and after. WriteZip
 * builds a pack from plain entry descriptions, Unpack runs it against a download folder that lies
 * inside a parent folder, and Snapshot lists names and contents so that a stray write shows. An
 * empty result string means success, and any other is the reason for the refusal. The pack itself
 * lies outside the parent folder, so writing it does not change a snapshot.
 */
#include "download/PackUnpacker.h"

#include "tests/engine/TemporaryFolder.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The content of a folder entry is not used, and an entry without a type is a regular file.
struct ZipEntry {
    std::string name;
    std::string content; // a link's target for links
    mode_t type = AE_IFREG;
};

// The zip writer refuses devices, so a device entry is written as a file whose central directory
// record is then given a character device's mode, as a crafted pack would carry it.
void MarkAsDevice(const std::string& path, const std::string& name) {
    std::string bytes = TemporaryFolder::read(path);
    const std::string signature("PK\x01\x02", 4);
    // Walks over the records of the central directory, each of which begins with this signature;
    // the search goes on four bytes further, just behind the signature found.
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 4)) {
        // The name length is a two-byte number with its low byte first, and the name itself starts
        // at byte 46 of the record. The comparison needs length and text to match, so a longer
        // name with the same beginning is left alone.
        const size_t nameLength =
            static_cast<unsigned char>(bytes[at + 28]) | static_cast<unsigned char>(bytes[at + 29]) << 8;
        if (bytes.compare(at + 46, nameLength, name) == 0) {
            // The Unix mode sits in the upper half of the four attribute bytes. A character device
            // with 0644 is 0x21a4, shifted 0x21a40000, and is stored from byte 38 on as 00 00 a4
            // 21, low byte first.
            const unsigned mode = (S_IFCHR | 0644u) << 16;
            for (int i = 0; i < 4; ++i) {
                bytes[at + 38 + i] = static_cast<char>((mode >> (8 * i)) & 0xff);
            }
        }
    }
    // The bytes were read completely before, so the file can be overwritten. The temporary stream
    // closes at the end of this statement, which leaves the zip complete for the unpacker.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A zip written as a hostile server might: entry names and types as given, unchecked.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    ASSERT_EQ(archive_write_open_filename(writer, path.c_str()), ARCHIVE_OK);
    for (const ZipEntry& zipEntry : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, zipEntry.name.c_str());
        // A device is passed to the writer as a regular file and gets its real type only after the
        // zip is closed.
        archive_entry_set_filetype(entry, zipEntry.type == AE_IFCHR ? AE_IFREG : zipEntry.type);
        archive_entry_set_perm(entry, 0644);
        if (zipEntry.type == AE_IFLNK) {
            archive_entry_set_symlink(entry, zipEntry.content.c_str());
        }
        const size_t size =
            zipEntry.type == AE_IFREG || zipEntry.type == AE_IFCHR ? zipEntry.content.size() : 0;
        archive_entry_set_size(entry, static_cast<la_int64_t>(size));
        EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
        if (size > 0) {
            archive_write_data(writer, zipEntry.content.data(), size);
        }
        archive_entry_free(entry);
    }
    // Closing writes the central directory, so the device records can be changed only after this.
    archive_write_close(writer);
    archive_write_free(writer);
    for (const ZipEntry& zipEntry : entries) {
        if (zipEntry.type == AE_IFCHR) {
            MarkAsDevice(path, zipEntry.name);
        }
    }
}

// Every path below the folder, with each file's content, so any write shows.
std::set<std::string> Snapshot(const fs::path& folder) {
    std::set<std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders are listed by their path alone and files as path=content, so an empty folder
        // left behind is noticed as well as a changed file.
        std::string line = entry.path().lexically_relative(folder).string();
        if (entry.is_regular_file()) {
            line += "=" + TemporaryFolder::read(entry.path().string());
        }
        seen.insert(line);
    }
    return seen;
}

class PackUnpackerTest : public testing::Test {
protected:
    // The sibling lies next to the download folder, where a path with one step up would land.
    void SetUp() override {
        fs::create_directories(downloadFolder());
        m_folder.write("parent/sibling.txt", "keep me");
    }

    fs::path parent() const { return fs::path(m_folder.path()) / "parent"; }
    std::string downloadFolder() const { return (parent() / "Resources_downloaded").string() + "/"; }
    std::string packPath() const { return m_folder.path() + "pack.zip"; }

    // The callback tells the unpacker whether to go on; here it says yes throughout, and another
    // test lets it say no.
    std::string Unpack(const std::vector<ZipEntry>& entries, const std::string& root) {
        WriteZip(packPath(), entries);
        return PackUnpacker::Unpack(packPath(), downloadFolder(), root, [] { return true; });
    }

    TemporaryFolder m_folder;
};

// The root is Common, yet the Menu entries are merged too. The file of the same name is replaced,
// the older file beside the new one stays, and as the whole set is compared, a staging folder
// would show as an extra entry.
TEST_F(PackUnpackerTest, AGoodPackIsMergedIntoTheFolderAndLeavesNoStaging) {
    m_folder.write("parent/Resources_downloaded/Menu/set/old.png", "from an earlier pack");
    m_folder.write("parent/Resources_downloaded/Common/set/a.png", "old a");
    EXPECT_EQ(Unpack({{"Common/set/a.png", "new a"}, {"Menu/set/", "", AE_IFDIR}, {"Menu/set/b.png", "b"}},
                     "Common"),
              "");
    const std::set<std::string> expected = {"Common",
                                            "Common/set",
                                            "Common/set/a.png=new a",
                                            "Menu",
                                            "Menu/set",
                                            "Menu/set/b.png=b",
                                            "Menu/set/old.png=from an earlier pack"};
    EXPECT_EQ(Snapshot(downloadFolder()), expected);
}

// The reason is matched as a part of the message, so a pack must be refused for the right cause
// and not just for any.
struct HostileCase {
    const char* what;
    std::vector<ZipEntry> entries;
    const char* root;
    const char* reason; // a part of the refusal's message
};

class HostilePackTest : public PackUnpackerTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePackTest, IsRefusedWithNothingWritten) {
    // Taken from the parent folder, so it covers the sibling as well as the download folder.
    const std::set<std::string> before = Snapshot(parent());
    const std::string error = Unpack(GetParam().entries, GetParam().root);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(Snapshot(parent()), before) << error;
    EXPECT_FALSE(fs::exists(fs::path(m_folder.path()) / "escape.txt"));
}

// Several packs put a good entry before the bad one, so the refusal must hold for the whole pack
// and the good file may not appear either. In the last two cases the entries are fine and the root
// is at fault: it points outside, or the pack has nothing below it.
INSTANTIATE_TEST_SUITE_P(
    Packs, HostilePackTest,
    testing::Values(
        HostileCase{"dot_dot", {{"Common/a.png", "a"}, {"../escape.txt", "out"}}, "Common", "leaves"},
        HostileCase{"dot_dot_inside", {{"Common/../../../escape.txt", "out"}}, "Common", "leaves"},
        HostileCase{
            "absolute", {{"Common/a.png", "a"}, {"/tmp/railplay-escape.txt", "out"}}, "Common", "leaves"},
        HostileCase{"symbolic_link",
                    {{"Common/a.png", "a"}, {"Common/link", "../../..", AE_IFLNK}},
                    "Common",
                    "not a plain file"},
        HostileCase{
            "device", {{"Common/a.png", "a"}, {"Common/tty", "x", AE_IFCHR}}, "Common", "not a plain file"},
        HostileCase{"root_outside", {{"Common/a.png", "a"}}, "../x", "documents root path"},
        HostileCase{"root_missing", {{"Common/a.png", "a"}}, "Menu", "does not hold"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.what); });

TEST_F(PackUnpackerTest, DamagedAndCancelledPacksFailWithNothingWritten) {
    m_folder.write("pack.zip", "this is no zip file");
    const std::set<std::string> before = Snapshot(parent());
    EXPECT_NE(PackUnpacker::Unpack(packPath(), downloadFolder(), "Common", [] { return true; }), "");
    // Replaces the broken file at the same path with a good pack, so the callback that says no is
    // the only cause of the failure.
    WriteZip(packPath(), {{"Common/a.png", "a"}});
    EXPECT_EQ(PackUnpacker::Unpack(packPath(), downloadFolder(), "Common", [] { return false; }),
              "cancelled");
    EXPECT_EQ(Snapshot(parent()), before);
}

// The entry names are all proper here; the way out is a link that already lies in the download
// folder. Writing Menu/b.png through it would put the file into outside, which must stay empty.
TEST_F(PackUnpackerTest, AFolderThatIsALinkIsNotWrittenThrough) {
    fs::create_directories(fs::path(m_folder.path()) / "outside");
    fs::create_directory_symlink(fs::path(m_folder.path()) / "outside", fs::path(downloadFolder()) / "Menu");
    EXPECT_NE(Unpack({{"Common/a.png", "a"}, {"Menu/b.png", "b"}}, "Common"), "");
    EXPECT_TRUE(fs::is_empty(fs::path(m_folder.path()) / "outside"));
}

// Dots count only as a whole path part: x.. is an ordinary name and a/./b stays where it is. The
// path a/../../b climbs above its start, and a/.. comes back to the folder itself, which is
// refused just like the empty path.
TEST(PackUnpackerPaths, OnlyPathsThatStayInsideCount) {
    for (const char* inside : {"Common", "AUDIO/ORBA Park/FG1", "a/./b", "x.."}) {
        EXPECT_TRUE(PackUnpacker::IsInsidePath(inside)) << inside;
    }
    for (const char* outside : {"", "/", "/etc", "..", "../x", "a/../../b", "a/.."}) {
        EXPECT_FALSE(PackUnpacker::IsInsidePath(outside)) << outside;
    }
}

} // namespace
