/*
 * Resolves file names to paths and does whole-file work on them. Reading and isFileExist() go
 * through fullPathForFilename(), which tries the search paths and then the asset root. Creating,
 * removing, renaming and writing take their path as given, without a look-up. Stored folders end
 * in "/" so that a name can be appended directly. File system calls here take an error_code and
 * report failure by return value.
 */
#include "engine/services/FileUtils.h"

#include "engine/services/AtomicFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty path becomes "/", the file system root, so callers must handle an empty entry
// themselves where it means something else.
std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

std::string absoluteFolder(const std::string& directory) {
    std::error_code error;
    fs::path path = fs::absolute(directory.empty() ? fs::path(".") : fs::path(directory), error);
    if (error) {
        path = directory;
    }
    // lexically_normal works on the text alone: "/game/./data/../img" becomes "/game/img" without
    // following symbolic links.
    return withTrailingSlash(path.lexically_normal().string());
}

// The per-user data folder of a desktop: $XDG_DATA_HOME/railplay, else ~/.local/share/railplay,
// else a folder beside the current directory.
std::string defaultWritablePath() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return withTrailingSlash(std::string(dataHome) + "/railplay");
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withTrailingSlash(std::string(home) + "/.local/share/railplay");
    }
    return absoluteFolder("railplay-data");
}

// True when a relative name has a ".." segment.
bool climbsOut(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        // Without a further slash find gives npos, which min turns into the end of the name. For
        // "a/../b" the segments are "a", ".." and "b", and the second one returns true; "a..b" is
        // one segment and passes.
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// The asset root starts as the directory that is current at the first getInstance(). The writable
// folder is only named here, not created.
FileUtils::FileUtils() : m_assetRoot(absoluteFolder(".")), m_writablePath(defaultWritablePath()) {}

void FileUtils::setAssetRoot(const std::string& directory) {
    m_assetRoot = absoluteFolder(directory);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // Entries are stored as given and resolved at each look-up, so a later setAssetRoot() also
    // moves the relative ones.
    m_searchPaths = paths;
}

void FileUtils::setWritablePath(const std::string& directory) {
    m_writablePath = absoluteFolder(directory);
    createDirectory(m_writablePath);
}

std::string FileUtils::resolveEntry(const std::string& entry) const {
    if (!entry.empty() && entry.front() == '/') {
        return withTrailingSlash(entry);
    }
    // With the root "/game/", the entry "img" gives "/game/img/". An empty entry means the root
    // itself and must not reach withTrailingSlash().
    return m_assetRoot + (entry.empty() ? std::string() : withTrailingSlash(entry));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : std::string();
    }
    if (climbsOut(filename)) {
        // Names come from content files, which may be downloaded: none may reach outside the folders.
        std::cerr << "FileUtils: \"" << filename << "\" leaves the asset folders; not looked up\n";
        return {};
    }
    // The first match wins, so earlier entries override later ones. With the root "/game/" and
    // entries "hd" and "sd", "a.png" is tried as "/game/hd/a.png", "/game/sd/a.png" and last
    // "/game/a.png".
    for (const std::string& entry : m_searchPaths) {
        std::string candidate = resolveEntry(entry) + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    const std::string fallback = m_assetRoot + filename;
    return isRegularFile(fallback) ? fallback : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isAbsoluteFileExist(const std::string& path) const {
    return isRegularFile(path);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    return fs::is_directory(path.front() == '/' ? path : m_assetRoot + path, error);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    fs::create_directories(path, error);
    // The folder is checked afterwards because create_directories also returns false when nothing
    // had to be created.
    if (fs::is_directory(path, error)) {
        return true;
    }
    std::cerr << "FileUtils: cannot create folder \"" << path << "\"\n";
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    // fs::remove returns false without an error when nothing was there, so a missing file gives
    // false too.
    return fs::remove(path, error) && !error;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code error;
    // An existing file at the new name is replaced. A move to another file system fails.
    fs::rename(from, to, error);
    return !error;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    // An empty file arrives here as an empty string, which differs from nullopt.
    return content;
}

bool FileUtils::writeStringToFileAtomically(const std::string& content, const std::string& path) const {
    AtomicFile file(path);
    // commit() runs only after a complete write. Empty content still passes, since write() then
    // just reports whether the file is open, and an empty file replaces the target.
    if (file.write(content) && file.commit()) {
        return true;
    }
    std::cerr << "FileUtils: " << file.getError() << "\n";
    return false;
}

} // namespace engine
