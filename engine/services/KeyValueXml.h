#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The small XML form the settings store and dictionary files share:
// <root><entry key="name">value</entry>...</root>, entries in file order.
namespace KeyValueXml {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A missing file gives no entries and no message. An empty one gives no entries and one message;
// one that is too large, unreadable, malformed or has another root is kept aside (XmlDataFile) with
// one message. Messages start with `what` ("settings", "dictionary") and the path and end with
// `fallback` (what the caller does instead). Entries without a key are skipped, and counted in one
// message.
Entries read(const std::string& path, const char* rootElement, const std::string& what,
             const std::string& fallback);

// Writes the whole file atomically; false, with a message on stderr, when it cannot (also while a
// damaged file there could not be kept aside).
bool write(const std::string& path, const char* rootElement, const Entries& entries);

} // namespace KeyValueXml
} // namespace engine
