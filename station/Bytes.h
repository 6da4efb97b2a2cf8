#pragma once

#include <cstdint>
#include <vector>

namespace station {

using Bytes = std::vector<std::uint8_t>;

} // namespace station
