/*
 * Sorts the files of a content tree into packs, zips them and writes the XML list that describes
 * them. CollectPictures and CollectSounds fill three ListEntry values, whose variants map holds
 * one pack per resource set or language, or a single pack under the empty key. writePacks then
 * takes each entry in turn, computes its version from the source files, checks and zips its packs,
 * and records their sizes. The list is written last, so a run that fails earlier leaves an
 * existing list untouched.
 */
#include "tools/assetgen/PackWriter.h"

#include "tools/assetgen/AtomicFile.h"
#include "tools/assetgen/ResourceSets.h"

#include <archive.h>
#include <archive_entry.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// These are matched against folder names in the AUDIO tree, and also serve as the variant part of
// the zip names and as element names below "size".
const char* const kLanguages[] = {"de", "en", "es", "nl", "zh-cn"};

// One file of a pack: where it lies in the content tree and its path in the download folder.
struct PackFile {
    // The file is read twice, once for the version and once for the zip, so it must stay unchanged
    // while packing.
    fs::path source;
    std::string entry;
};

// One zip file of the list: its name (the variant appended for resource sets and languages).
struct Pack {
    std::string fileName;
    std::vector<PackFile> files;
};

// One element of the download list with its variants.
struct ListEntry {
    const char* element;
    // The full file name for a pack without variants, otherwise a prefix: "audioData-" with the
    // variant "de" becomes "audioData-de.zip".
    const char* url;
    const char* info;
    // A folder each variant creates and no other pack does; its existence marks the pack present.
    const char* documentsRootPath;
    // The map's sorted keys give the version hash and the list a steady order.
    std::map<std::string, Pack> variants; // "" for the pack without variants
};

bool IsLanguage(const std::string& name) {
    return std::find(std::begin(kLanguages), std::end(kLanguages), name) != std::end(kLanguages);
}

// A missing folder gives an empty result, which writePacks later reports as an entry that holds
// nothing. Sorting matters because directory order is unspecified, while both the order in the zip
// and the version hash depend on it.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Pictures: Resources_Gen/<folder>/<set>/<name> becomes <folder>/<set>/<name>, except the pictures
// that are always packaged (Required).
void CollectPictures(const fs::path& content, ListEntry& pictures) {
    const fs::path root = content / "Resources_Gen";
    for (const fs::path& file : FilesBelow(root)) {
        // The generic form uses forward slashes on every platform, which the prefix tests here and
        // the zip entry names rely on.
        const std::string relative = file.lexically_relative(root).generic_string();
        if (relative.rfind("Required/", 0) == 0) {
            continue;
        }
        for (const ResourceSet& set : kResourceSets) {
            // The slashes on both sides demand a whole folder name with something above it, so
            // files directly in the root, such as pictures.txt, go into no pack.
            if (relative.find(std::string("/") + set.folder + "/") != std::string::npos) {
                pictures.variants[set.folder].files.push_back({file, relative});
            }
        }
    }
}

// Sounds: AUDIO/<path> stays AUDIO/<path>; a language folder's files go to that language's pack,
// the others to the shared pack, except AUDIO/Common, which is always packaged.
void CollectSounds(const fs::path& content, ListEntry& shared, ListEntry& spoken) {
    for (const fs::path& file : FilesBelow(content / "AUDIO")) {
        // Taken relative to the content folder, not to AUDIO, so that the entry keeps its leading
        // "AUDIO/".
        const std::string relative = file.lexically_relative(content).generic_string();
        if (relative.rfind("AUDIO/Common/", 0) == 0) {
            continue;
        }
        // Only the folder directly holding the file counts: AUDIO/X/de/a.ogg is German narration,
        // but AUDIO/X/de/more/a.ogg goes to the shared pack.
        const std::string language = file.parent_path().filename().string();
        if (IsLanguage(language)) {
            spoken.variants[language].files.push_back({file, relative});
        } else {
            shared.variants[""].files.push_back({file, relative});
        }
    }
}

// Builds the archive at the temporary path that publishAtomically provides and reports by the
// return value whether it is complete. After the first failure no further files are added, but the
// writer is still closed and freed.
bool WriteZip(const fs::path& target, const Pack& pack) {
    return publishAtomically(target, [&pack, &target](const fs::path& temporary) {
        archive* writer = archive_write_new();
        archive_write_set_format_zip(writer);
        // Pictures and sounds are compressed already: storing them keeps packing fast.
        archive_write_set_options(writer, "zip:compression=store");
        bool written = archive_write_open_filename(writer, temporary.c_str()) == ARCHIVE_OK;
        for (const PackFile& file : pack.files) {
            if (!written) {
                break;
            }
            std::string bytes;
            // The whole file is read first, because its size must be set before the header is
            // written.
            written = readText(file.source, bytes);
            archive_entry* entry = archive_entry_new();
            archive_entry_set_pathname(entry, file.entry.c_str());
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
            // archive_write_data returns the number of bytes it took, so a short write counts as a
            // failure. An empty file passes with 0 on both sides.
            written = written && archive_write_header(writer, entry) == ARCHIVE_OK &&
                      archive_write_data(writer, bytes.data(), bytes.size()) ==
                          static_cast<la_ssize_t>(bytes.size());
            archive_entry_free(entry);
        }
        if (!written) {
            std::cerr << "assetgen: packing " << target << ": " << archive_error_string(writer) << "\n";
        }
        // Closing writes the zip's central directory, so its result counts as well. The call
        // stands left of && so that it also runs after an earlier failure.
        written = archive_write_close(writer) == ARCHIVE_OK && written;
        archive_write_free(writer);
        return written;
    });
}

// A version that changes whenever a file of the pack or its place in it changes.
std::string VersionOf(const ListEntry& entry) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const std::string& text) {
        // Bytes are read as unsigned so that values from 128 up do not become negative and set the
        // high bits. The multiplication wraps at 64 bits by design of unsigned arithmetic.
        for (unsigned char c : text) {
            hash = (hash ^ c) * 1099511628211ull;
        }
    };
    for (const auto& [variant, pack] : entry.variants) {
        mix(variant);
        for (const PackFile& file : pack.files) {
            std::string bytes;
            readText(file.source, bytes);
            mix(file.entry);
            mix(bytes);
        }
    }
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

// Counts in decimal megabytes, with the stream's default of six significant digits: 2500000 bytes
// give "2.5" and 12345678 give "12.3457".
std::string Megabytes(const fs::path& file) {
    std::error_code error;
    std::ostringstream text;
    text << static_cast<double>(fs::file_size(file, error)) / 1000.0 / 1000.0;
    return text.str();
}

void AddText(tinyxml2::XMLElement* parent, const char* name, const std::string& text) {
    parent->InsertNewChildElement(name)->SetText(text.c_str());
}

} // namespace

int writePacks(const fs::path& contentDir, const fs::path& packDir) {
    ListEntry shared{"data", "data.zip", "download_info_data", "AUDIO/Driving", {}};
    ListEntry pictures{"resData", "resData-", "download_info_pictures", "Common", {}};
    ListEntry spoken{"audioData", "audioData-", "download_info_voices", "AUDIO/ORBA Detektiv/DG1", {}};
    CollectPictures(contentDir, pictures);
    CollectSounds(contentDir, shared, spoken);

    tinyxml2::XMLDocument list;
    tinyxml2::XMLElement* root = list.NewElement("downloadList");
    list.InsertFirstChild(root);
    int written = 0;
    // This order is also the order of the elements in the list.
    for (ListEntry* entry : {&shared, &pictures, &spoken}) {
        if (entry->variants.empty()) {
            std::cerr << "assetgen: " << contentDir << " holds nothing for the " << entry->element
                      << " pack\n";
            return -1;
        }
        tinyxml2::XMLElement* element = root->InsertNewChildElement(entry->element);
        AddText(element, "version", VersionOf(*entry));
        AddText(element, "url", entry->url);
        AddText(element, "info", entry->info);
        AddText(element, "documentsRootPath", entry->documentsRootPath);
        tinyxml2::XMLElement* size = element->InsertNewChildElement("size");
        for (const auto& [variant, pack] : entry->variants) {
            // The list names a folder whose existence marks the pack as present, so each variant
            // must contain it. The added slash keeps a folder such as "CommonOld" from passing for
            // "Common".
            const bool holdsRoot =
                std::any_of(pack.files.begin(), pack.files.end(), [&](const PackFile& file) {
                    return file.entry.rfind(std::string(entry->documentsRootPath) + "/", 0) == 0;
                });
            if (!holdsRoot) {
                std::cerr << "assetgen: the " << entry->element << " pack " << variant << " lacks its folder "
                          << entry->documentsRootPath << "\n";
                return -1;
            }
            const fs::path zip = packDir / (variant.empty() ? entry->url : entry->url + variant + ".zip");
            if (!WriteZip(zip, pack)) {
                return -1;
            }
            ++written;
            // A pack without variants puts its size directly into "size"; otherwise each variant
            // gets a child element, as in <size><de>2.5</de></size>. The zip must already exist
            // here, since its size is read from disk.
            if (variant.empty()) {
                size->SetText(Megabytes(zip).c_str());
            } else {
                AddText(size, variant.c_str(), Megabytes(zip));
            }
        }
    }
    tinyxml2::XMLPrinter printer;
    list.Print(&printer);
    if (!writeTextAtomically(packDir / "1.5.xml", printer.CStr())) {
        return -1;
    }
    return written;
}

} // namespace assetgen
