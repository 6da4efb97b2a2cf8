/*
 * Deals closed packages in turn to the detectors the layout has, then opens them at a given
 * station in the order they were dealt.
 */
#include "station/StationPackages.h"

namespace station {

void StationPackages::layOut(int count, const Layout& layout) {
    m_packages.clear();
    const std::vector<int> stations = layout.presentDetectors();
    // Five packages on stations 0, 2 and 4 go to 0, 2, 4, 0, 2. Testing for no stations first
    // keeps the modulo from dividing by zero.
    for (int i = 0; !stations.empty() && i < count; ++i) {
        m_packages.push_back(Package{stations[static_cast<std::size_t>(i) % stations.size()], false, false});
    }
}

bool StationPackages::open(int station, bool holdsLoot) {
    for (Package& package : m_packages) {
        if (package.station == station && !package.open) {
            package.open = true;
            package.loot = holdsLoot;
            return true;
        }
    }
    return false;
}

} // namespace station
