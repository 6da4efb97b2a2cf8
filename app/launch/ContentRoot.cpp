/*
 * Derives the content folder from the program's location, preferring the installed directory if it
 * exists and otherwise taking "content" next to the program folder.
 */
#include "app/launch/ContentRoot.h"

#include "railplay/Product.h"

namespace fs = std::filesystem;

std::string ContentRoot::BesideProgram(const fs::path& programFolder) {
    const fs::path installed = (programFolder / railplay::kDataFromProgram).lexically_normal();
    // With an error code, a failed lookup counts as no directory instead of throwing.
    std::error_code error;
    if (fs::is_directory(installed, error))
        return installed.string();
    return (programFolder.parent_path() / "content").string();
}

fs::path ContentRoot::ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}
