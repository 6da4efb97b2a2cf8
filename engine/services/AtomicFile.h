#pragma once

#include <string>

namespace engine {

// One save of a file: the bytes go to a temporary file beside the target ("<target>.tmp-XXXXXX"),
// which is renamed over the target only when complete, so a reader or the next start after a crash
// sees the old or the new content, never a part. The temporary file is locked for as long as it
// exists, which tells a live save from the leftover of a killed process (removeStaleTemporaryFiles).
class AtomicFile {
public:
    // Creates the temporary file and any missing parent folders; see isOpen() and getError().
    explicit AtomicFile(std::string target);
    // A save that was not committed removes its temporary file; the target stays as it was.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    // Why the save cannot go on, naming the target; empty while all is well.
    const std::string& getError() const { return m_error; }
    // For writers that need a file name (picture encoders): they write here, then commit().
    const std::string& getTemporaryPath() const { return m_temporaryPath; }

    bool write(const std::string& bytes);
    // Syncs the bytes to disk and renames them over the target; false, target untouched, on failure.
    bool commit();

    // True for names of the form "<name>.tmp-" + six letters or digits, as saves create them.
    static bool isTemporaryName(const std::string& fileName);
    // Removes the temporary files directly in the folder that no live save holds, that is the ones
    // left by a process killed while saving; returns how many went.
    static int removeStaleTemporaryFiles(const std::string& folder);

private:
    void fail(const std::string& why);
    void discard();

    std::string m_target;
    std::string m_temporaryPath;
    std::string m_error;
    int m_descriptor = -1;
};

} // namespace engine
