/*
 * Deals shuffled picture pairs along the route and plays one turn at each stop of the loco. layOut
 * fixes the card positions and m_reach, which locoStopped uses to find the card a stop belongs to.
 * The cards' own flags hold the whole state of play, so the open ones are gathered afresh at each
 * stop.
 */
#include "station/MemoryCards.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace station {

void MemoryCards::layOut(int count, const Layout& layout, std::uint32_t seed) {
    m_cards.clear();
    const int pairs = std::max(count, 0) / 2;
    if (pairs == 0) {
        return;
    }
    std::vector<int> pictures;
    for (int picture = 0; picture < pairs; ++picture) {
        pictures.push_back(picture);
        pictures.push_back(picture);
    }
    std::mt19937 random(seed);
    std::shuffle(pictures.begin(), pictures.end(), random);
    const double spacing = layout.routeLength() / static_cast<double>(pictures.size());
    // Half the spacing lets neighbouring reaches meet without a gap: 6 cards on 12 m lie at 1, 3,
    // 5 m and so on, each reaching 1 m.
    m_reach = spacing * 0.5;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        m_cards.push_back(Card{spacing * (static_cast<double>(i) + 0.5), pictures[i], false, false});
    }
}

std::vector<std::size_t> MemoryCards::faceUpCards() const {
    std::vector<std::size_t> up;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i].faceUp && !m_cards[i].taken) {
            up.push_back(i);
        }
    }
    return up;
}

void MemoryCards::locoStopped(double position, bool onE) {
    std::vector<std::size_t> up = faceUpCards();
    const bool pairUp = up.size() == 2 && m_cards[up[0]].picture == m_cards[up[1]].picture;
    if (pairUp && onE) {
        for (std::size_t i : up) {
            m_cards[i].taken = true;
        }
        return;
    }
    auto nearest = m_cards.end();
    double best = m_reach;
    for (auto card = m_cards.begin(); card != m_cards.end(); ++card) {
        const double distance = std::fabs(card->position - position);
        // With <=, a stop exactly midway between two untaken cards goes to the later one.
        if (!card->taken && distance <= best) {
            best = distance;
            nearest = card;
        }
    }
    // An open matching pair blocks further cards until it is laid down on E.
    if (nearest == m_cards.end() || nearest->faceUp || pairUp) {
        return;
    }
    if (up.size() >= 2) {
        for (std::size_t i : up) {
            m_cards[i].faceUp = false;
        }
    }
    nearest->faceUp = true;
}

} // namespace station
