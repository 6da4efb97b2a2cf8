#pragma once

#include "station/Layout.h"

#include <vector>

namespace station {

// The shell game's packages, set out closed at the stations: dealt in turn to every station of the
// layout. Whoever plays opens one at the station where the loco stands and finds the loot in it or
// not, as the game tells; an open package stays open where it stands.
class StationPackages {
public:
    struct Package {
        int station = 0; // 0 to 4 = A to E
        bool open = false;
        bool loot = false;
    };

    // Sets out count packages; none clears the stations.
    void layOut(int count, const Layout& layout);
    // Opens a closed package at this station (0 to 4); false when the station has none left closed.
    bool open(int station, bool holdsLoot);

    const std::vector<Package>& packages() const { return m_packages; }

private:
    std::vector<Package> m_packages;
};

} // namespace station
