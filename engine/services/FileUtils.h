#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// File look-up by search paths, the writable folder and whole-file reads and atomic writes.
// Search-path entries need no trailing "/"; relative entries are relative to the asset root, which
// also stays the last place every look-up tries.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Relative roots are made absolute against the current directory.
    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return m_assetRoot; }

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The folder the game may write to, always ending in "/"; created on demand.
    void setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return m_writablePath; }

    // Absolute path of the first match on the search paths, then the asset root; an absolute
    // name is checked as it is. Empty when nothing matches, and (with a message) for a relative
    // name with a ".." segment. Look-ups read the search paths: main thread only; calls with
    // absolute paths touch no shared state and are safe from any thread.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isAbsoluteFileExist(const std::string& path) const;
    // A relative directory is taken relative to the asset root.
    bool isDirectoryExist(const std::string& path) const;
    // Creates the directory and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;

    // Whole file as bytes, looked up like fullPathForFilename; nullopt when missing or unreadable.
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    // Writes a temporary file beside the target, then renames it over the target, so readers see
    // the old or the new content, never a part; missing parent folders are created. False (with a
    // message on stderr) on failure, leaving the target as it was.
    bool writeStringToFileAtomically(const std::string& content, const std::string& path) const;

private:
    FileUtils();
    std::string resolveEntry(const std::string& entry) const;

    std::string m_assetRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
