/*
 * Demangles the node's runtime type name, freeing the malloc'd buffer through the unique_ptr; a
 * failed demangling yields the raw typeid name.
 */
#include "app/launch/NodeClassName.h"

#include "engine/scene/Node.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string nodeClassName(const engine::Node& node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(node).name();
}
