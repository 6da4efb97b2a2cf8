#pragma once

#include "station/Layout.h"

#include <cstdint>
#include <vector>

namespace station {

// Picture cards laid out beside the track for the memory game, as a family would lay them: face
// down, evenly along the route (a siding too), each picture twice. Whoever plays turns up the card where the
// loco comes to a stand; two that match ride along on the train and are laid down when it stands on E, two
// that do not are turned face down again when the loco stands at the next card.
class MemoryCards {
public:
    struct Card {
        double position = 0.0; // metres along the route
        int picture = 0;       // the same number on both cards of a pair
        bool faceUp = false;
        bool taken = false; // a found pair, laid down at E
    };

    // Lays out count cards (rounded down to pairs), shuffled with seed; none clears the track.
    void layOut(int count, const Layout& layout, std::uint32_t seed);
    // The loco has come to a stand at this route position.
    void locoStopped(double position, bool onE);

    const std::vector<Card>& cards() const { return m_cards; }
    // How far from a card the loco may stand to turn it.
    double reach() const { return m_reach; }

private:
    std::vector<std::size_t> faceUpCards() const;

    std::vector<Card> m_cards;
    double m_reach = 0.0;
};

} // namespace station
