/*
 * Collects the generators in a function-local static, so the list exists whenever the first
 * registration object is constructed.
 */
#include "tools/assetgen/Generator.h"

#include <utility>

namespace assetgen {

std::vector<Generator>& generators() {
    static std::vector<Generator> registered;
    return registered;
}

GeneratorRegistration::GeneratorRegistration(std::string name, GenerateFunction generate) {
    generators().push_back({std::move(name), std::move(generate)});
}

} // namespace assetgen
