/*
 * Writes files so that the target changes only by a rename at the very end. The text and copy
 * functions just supply a callback that fills the temporary file; publishAtomically() does the
 * rest and removes the temporary file when a step fails.
 */
#include "tools/assetgen/AtomicFile.h"

#include <atomic>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace assetgen {

namespace fs = std::filesystem;

fs::path temporaryPathFor(const fs::path& target) {
    // The process id keeps processes apart and the atomic counter keeps threads of one process
    // apart, as in "a.png.tmp4711_0". The name stays in the target's folder because a rename
    // cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    return target.string() + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

bool publishAtomically(const fs::path& target, const std::function<bool(const fs::path&)>& write) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        std::cerr << "assetgen: cannot create folder " << target.parent_path() << ": " << ec.message()
                  << "\n";
        return false;
    }
    const fs::path temporary = temporaryPathFor(target);
    if (!write(temporary)) {
        fs::remove(temporary, ec);
        std::cerr << "assetgen: could not write " << target << "\n";
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        std::cerr << "assetgen: cannot rename " << temporary << " to " << target << ": " << ec.message()
                  << "\n";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool writeTextAtomically(const fs::path& target, const std::string& text) {
    return publishAtomically(target, [&](const fs::path& temporary) {
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        // Closing flushes the last buffered bytes, so a full disk may show only now; the stream's
        // state is therefore read afterwards.
        out.close();
        return static_cast<bool>(out);
    });
}

bool copyFileAtomically(const fs::path& source, const fs::path& target) {
    return publishAtomically(target, [&](const fs::path& temporary) {
        std::error_code ec;
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
        if (ec)
            std::cerr << "assetgen: cannot copy " << source << ": " << ec.message() << "\n";
        return !ec;
    });
}

bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Assigned only after the file was opened, so a failed open leaves the caller's text as it
    // was.
    text = buffer.str();
    return true;
}

} // namespace assetgen
