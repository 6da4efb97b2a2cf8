#pragma once

#include <string>

namespace engine {
class Node;
}

// The node's own class as the code names it ("Menu_TaskScene"), for scripts and their messages.
std::string nodeClassName(const engine::Node& node);
