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

    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return m_assetRoot; }

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The folder the game may write to, always ending in "/"; created on demand.
    void setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return m_writablePath; }

    // Absolute path of the first match on the search paths, then the asset root; an absolute
    // name is checked as it is. Empty when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isAbsoluteFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;

    // Whole file as bytes, looked up like fullPathForFilename; nullopt when missing or unreadable.
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    // Writes beside the target, then renames over it; false (with a message on stderr) on failure.
    bool writeStringToFileAtomically(const std::string& content, const std::string& path) const;

private:
    FileUtils() = default;

    std::string m_assetRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
