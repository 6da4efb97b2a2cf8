#pragma once

#include "station/Layout.h"

#include <string>
#include <vector>

namespace station {

// The bag code game's coloured bags, set out at the stations as the game asks a family to: dealt in
// turn to every station of the layout, so each has a few and the colours mix. When the loco comes to
// a stand at a station that has bags, they are loaded on the wagon, and the bags the wagon carried go
// back to the station they came from.
class StationBags {
public:
    struct Bag {
        std::string colour;
        int station = 0; // where it stands when it is not on the wagon, 0 to 4 = A to E
        bool onWagon = false;
    };

    // Sets out one bag per colour given, in that order; none clears the stations.
    void layOut(const std::vector<std::string>& colours, const Layout& layout);
    // The loco has come to a stand at this station (0 to 4), or at none (-1).
    void locoStopped(int station);

    const std::vector<Bag>& bags() const { return m_bags; }

private:
    std::vector<Bag> m_bags;
};

} // namespace station
