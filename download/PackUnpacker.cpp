/*
 * Unpacks a zip archive in two stages: entries are checked and written into a fresh staging
 * folder, then the finished tree is moved into the download folder. Unpack drives both stages;
 * helpers that can fail return the reason as text, empty meaning success, and it passes that on.
 * What the download folder already holds is left alone until the archive has been read to its end.
 */
#include "download/PackUnpacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
    void operator()(archive* reader) const { archive_read_free(reader); }
};

// Removes the staging folder whatever way the unpacking ends.
struct StagingFolder {
    fs::path path;
    ~StagingFolder() {
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        if (!path.empty()) {
            fs::remove_all(path, ignored);
        }
    }
};

std::string WriteEntryData(archive* reader, const fs::path& target) {
    const int file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
        return "cannot create " + target.string();
    }
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    std::string error;
    for (;;) {
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) {
            break;
        }
        if (status != ARCHIVE_OK) {
            error = std::string("damaged entry data: ") + archive_error_string(reader);
            break;
        }
        // Blocks carry their own offset, so gaps stay holes that read as zeros: blocks of 4096
        // bytes at 0 and 8192 leave 4096 to 8191 unwritten. A short write counts as a failure.
        if (::pwrite(file, block, size, offset) != static_cast<ssize_t>(size)) {
            error = "cannot write " + target.string();
            break;
        }
    }
    // Closing can report a write error that the earlier calls did not; an error found before it is
    // kept.
    if (::close(file) != 0 && error.empty()) {
        error = "cannot write " + target.string();
    }
    return error;
}

// The entry's own checks: a plain file or folder at a path inside the pack.
std::string CheckEntry(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    const std::string path = name != nullptr ? name : "";
    if (!PackUnpacker::IsInsidePath(path)) {
        return "entry \"" + path + "\" leaves the download folder";
    }
    const mode_t type = archive_entry_filetype(entry);
    // A hard link is told by its link target, not by its file type, so it needs its own test.
    if (archive_entry_hardlink(entry) != nullptr || (type != AE_IFREG && type != AE_IFDIR)) {
        return "entry \"" + path + "\" is not a plain file or folder";
    }
    return {};
}

bool IsSymlink(const fs::path& path) {
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

// Moves every entry of source into target, merging folders that exist already and replacing
// files; a link in the target is never followed. The held-back path is left for later.
std::string MoveInto(const fs::path& source, const fs::path& target, const fs::path& heldBack) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
        const fs::path& from = entry.path();
        const fs::path to = target / from.filename();
        if (from == heldBack) {
            continue;
        }
        if (IsSymlink(to)) {
            return to.string() + " is a link; it is not written through";
        }
        // A folder above the held-back path is merged, not renamed, or the root would move along
        // with it. The added slash matters: with a/bone held back, a matches as a/, but its
        // neighbour a/b does not.
        const bool holdsHeldBack = !heldBack.empty() && heldBack.native().rfind(from.native() + "/", 0) == 0;
        if (entry.is_directory() && (holdsHeldBack || fs::is_directory(to))) {
            fs::create_directory(to, error);
            if (std::string failed = MoveInto(from, to, heldBack); !failed.empty()) {
                return failed;
            }
            continue;
        }
        // A rename cannot put a file in a folder's place or a folder in a file's, so the old one
        // goes first.
        if (entry.is_directory() != fs::is_directory(to) && fs::exists(to)) {
            fs::remove_all(to, error);
        }
        fs::rename(from, to, error);
        if (error) {
            return "cannot move " + from.string() + " to " + to.string() + ": " + error.message();
        }
    }
    return error ? "cannot read " + source.string() : std::string();
}

} // namespace

// Segments are compared whole: a..b passes, while a/../b is refused although it would end up
// inside.
bool PackUnpacker::IsInsidePath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::istringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        if (segment == "..") {
            return false;
        }
    }
    return true;
}

std::string PackUnpacker::Unpack(const std::string& archivePath, const std::string& folder,
                                 const std::string& documentsRootPath, const KeepGoing& keepGoing) {
    std::string rootPath = documentsRootPath;
    // Without trailing slashes the root can match the paths MoveInto lists: data/ becomes data. A
    // path of slashes alone becomes empty and is refused below, because the test there asks about
    // the original text.
    while (!rootPath.empty() && rootPath.back() == '/') {
        rootPath.pop_back();
    }
    if (!documentsRootPath.empty() && !IsInsidePath(rootPath)) {
        return "documents root path \"" + documentsRootPath + "\" leaves the download folder";
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // mkdtemp writes the unique name into this buffer. The folder lies inside the target folder,
    // so the later renames need not cross file systems.
    std::string pattern = folder + kStagingPrefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return "cannot create a staging folder in " + folder;
    }
    StagingFolder staging{pattern};

    std::unique_ptr<archive, ArchiveCloser> reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), size_t{64} * 1024) != ARCHIVE_OK) {
        return std::string("not a pack: ") + archive_error_string(reader.get());
    }
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
        if (keepGoing && !keepGoing()) {
            return "cancelled";
        }
        if (std::string refused = CheckEntry(entry); !refused.empty()) {
            return refused;
        }
        // The join must follow CheckEntry: an absolute name would replace the staging path instead
        // of extending it.
        const fs::path target = staging.path / archive_entry_pathname(entry);
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            fs::create_directories(target, error);
            if (error) {
                return "cannot create " + target.string();
            }
            continue;
        }
        // A file's folders are made here because an archive need not list them first.
        fs::create_directories(target.parent_path(), error);
        if (std::string failed = WriteEntryData(reader.get(), target); !failed.empty()) {
            return failed;
        }
    }
    // The loop also ends on a read error, so only the end-of-archive status counts as complete.
    if (status != ARCHIVE_EOF) {
        return std::string("damaged pack: ") + archive_error_string(reader.get());
    }
    const fs::path root = rootPath.empty() ? fs::path() : (staging.path / rootPath).lexically_normal();
    // Tested before the first move, so a pack lacking its root leaves the installed files as they
    // were.
    if (!root.empty() && !fs::is_directory(root)) {
        return "the pack does not hold its documents root path \"" + documentsRootPath + "\"";
    }
    if (std::string failed = MoveInto(staging.path, folder, root); !failed.empty()) {
        return failed;
    }
    if (!root.empty()) {
        const fs::path target = (fs::path(folder) / rootPath).lexically_normal();
        if (IsSymlink(target)) {
            return target.string() + " is a link; it is not written through";
        }
        // An existing root is merged entry by entry, with nothing held back; a new one arrives in
        // a single rename.
        if (fs::is_directory(target)) {
            return MoveInto(root, target, fs::path());
        }
        fs::create_directories(target.parent_path(), error);
        fs::rename(root, target, error);
        if (error) {
            return "cannot move the documents root into place: " + error.message();
        }
    }
    return {};
}
