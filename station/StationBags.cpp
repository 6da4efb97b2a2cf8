#include "station/StationBags.h"

namespace station {

void StationBags::layOut(const std::vector<std::string>& colours, const Layout& layout) {
    m_bags.clear();
    const std::vector<int> stations = layout.presentDetectors();
    if (stations.empty()) {
        return;
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        m_bags.push_back(Bag{colours[i], stations[i % stations.size()], false});
    }
}

void StationBags::locoStopped(int station) {
    bool waiting = false;
    for (const Bag& bag : m_bags) {
        waiting = waiting || (bag.station == station && !bag.onWagon);
    }
    // Between stations, or where every bag is on the wagon already, nobody loads anything.
    if (!waiting) {
        return;
    }
    for (Bag& bag : m_bags) {
        bag.onWagon = bag.station == station;
    }
}

} // namespace station
