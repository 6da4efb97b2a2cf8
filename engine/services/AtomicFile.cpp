/*
 * Saves a file through a locked temporary neighbour and a final rename. The constructor opens that
 * neighbour, write() can be called repeatedly to append to it, and commit() syncs, renames and
 * closes. The descriptor is the state the steps share: at -1, write() and commit() return false
 * and the destructor has nothing to remove. The lock ties a running save to the start-up sweep,
 * which deletes only files it can lock.
 */
#include "engine/services/AtomicFile.h"

#include "engine/services/DamagedFileKeeper.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryInfix = ".tmp-";
// mkostemp replaces exactly these six trailing letters.
constexpr std::size_t kUniqueLetters = 6;

std::string systemError() {
    return std::strerror(errno);
}

} // namespace

AtomicFile::AtomicFile(std::string target) : m_target(std::move(target)) {
    if (DamagedFileKeeper::isLeftInPlace(m_target)) {
        fail("a damaged file there could not be kept aside, and it is not written over");
        return;
    }
    const fs::path parent = fs::path(m_target).parent_path();
    std::error_code error;
    // create_directories also returns false when the folder already exists, so is_directory has to
    // be asked first. An empty parent means the current directory.
    if (!parent.empty() && !fs::is_directory(parent, error) && !fs::create_directories(parent, error)) {
        fail("its folder cannot be created");
        return;
    }
    // The temporary file shares the target's folder because a rename is atomic only within one
    // file system. mkostemp writes the real letters into this string's own buffer, so the member
    // names the actual file afterwards.
    m_temporaryPath = m_target + kTemporaryInfix + std::string(kUniqueLetters, 'X');
    m_descriptor = ::mkostemp(m_temporaryPath.data(), O_CLOEXEC);
    if (m_descriptor < 0) {
        fail(systemError());
        m_temporaryPath.clear();
        return;
    }
    // Held until the rename is done; the start-up sweep leaves locked files alone.
    ::flock(m_descriptor, LOCK_EX);
    // mkostemp makes the file private to the user; settings and saves are ordinary files.
    ::fchmod(m_descriptor, 0644);
}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::write(const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (isOpen() && left > 0) {
        // A write may take fewer bytes than offered: with 10 left and 4 taken, data moves on by 4
        // and the loop offers the other 6. An interrupted call is simply repeated.
        const ssize_t written = ::write(m_descriptor, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            // The reason is taken first, since the unlink and close in discard() may change errno.
            fail(systemError());
            discard();
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return isOpen();
}

bool AtomicFile::commit() {
    if (!isOpen()) {
        return false;
    }
    // The rename happens before the close, so the lock covers the temporary name to its end.
    if (::fsync(m_descriptor) != 0 || ::rename(m_temporaryPath.c_str(), m_target.c_str()) != 0) {
        fail(systemError());
        discard();
        return false;
    }
    ::close(m_descriptor);
    // Without this the destructor would close the number again, which may by then belong to
    // another open file.
    m_descriptor = -1;
    m_temporaryPath.clear();
    return true;
}

void AtomicFile::fail(const std::string& why) {
    m_error = "cannot save \"" + m_target + "\": " + why;
}

void AtomicFile::discard() {
    if (m_descriptor < 0) {
        return;
    }
    ::unlink(m_temporaryPath.c_str());
    ::close(m_descriptor);
    m_descriptor = -1;
}

bool AtomicFile::isTemporaryName(const std::string& fileName) {
    const std::size_t infix = std::strlen(kTemporaryInfix);
    // At least one character must stand before the infix. The shortest match has 12, as in
    // "a.tmp-Ab3xYz": unique is 6 and the infix is compared from position 1.
    if (fileName.size() <= infix + kUniqueLetters) {
        return false;
    }
    const std::size_t unique = fileName.size() - kUniqueLetters;
    if (fileName.compare(unique - infix, infix, kTemporaryInfix) != 0) {
        return false;
    }
    for (std::size_t i = unique; i < fileName.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(fileName[i]))) {
            return false;
        }
    }
    return true;
}

int AtomicFile::removeStaleTemporaryFiles(const std::string& folder) {
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened sets error at once, so the loop is skipped and the result is
    // 0.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!isTemporaryName(entry->path().filename().string()) || !entry->is_regular_file(error)) {
            continue;
        }
        const std::string path = entry->path().string();
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        // A lock we cannot take belongs to a save still running in another process.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
        ::close(descriptor);
    }
    return removed;
}

} // namespace engine
