#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// What every generator is given: where the sources are, where the packaged content tree goes.
struct Context {
    std::filesystem::path assetsDir; // assets/ of the repository
    std::filesystem::path outputDir; // the packaged-asset root (build/content)
    unsigned jobs = 1;               // how many external processes may run at once
    bool force = false;              // regenerate even what is up to date
};

// A generator makes one kind of content (pictures, sounds, texts, lines) and returns false, after
// printing what went wrong, when it could not. Each registers itself from its own source file.
using GenerateFunction = std::function<bool(const Context&)>;

struct Generator {
    std::string name;
    GenerateFunction generate;
};

std::vector<Generator>& generators();

struct GeneratorRegistration {
    GeneratorRegistration(std::string name, GenerateFunction generate);
};

} // namespace assetgen
