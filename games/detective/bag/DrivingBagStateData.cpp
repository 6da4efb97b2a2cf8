/*
 * Describes the bags of a level and draws the hidden codes from them. The list is filled from XML
 * or from a fixed set per difficulty, whichever ran last, and GenerateRandomCode expands it into
 * single bags.
 */
#include "games/detective/bag/DrivingBagStateData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

void DrivingBagStateData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    if (name == "availableBags") {
        // The element replaces the earlier list as a whole instead of adding to it.
        availableBags.clear();
        for (tinyxml2::XMLElement* bag = child->FirstChildElement(); bag != nullptr;
             bag = bag->NextSiblingElement()) {
            const char* count = bag->Attribute("count");
            // A bag without a "count" attribute counts as one.
            availableBags.emplace_back(ElementText(bag), count != nullptr ? StringToInt(count) : 1);
        }
    } else if (name == "codesToSolve") {
        codesToSolve = StringToInt(ElementText(child));
    } else if (name == "codeSlots") {
        codeSlots = StringToInt(ElementText(child));
    } else {
        StateData::SerializeChildNode(std::move(name), child);
    }
}

void DrivingBagStateData::InitStateDataAccordingToDifficulty(GameDifficulty difficulty) {
    StateData::InitStateDataAccordingToDifficulty(difficulty);
    // Discards bags that were read from XML.
    CreateBagArrayAccordingToDifficulty(difficulty);
}

void DrivingBagStateData::CreateBagArrayAccordingToDifficulty(GameDifficulty difficulty) {
    availableBags.clear();
    // The sets hold 7, 7 and 10 bags.
    switch (difficulty) {
    case 0:
        availableBags = {{"red", 3}, {"blue", 2}, {"yellow", 2}};
        break;
    case 1:
        availableBags = {{"red", 2}, {"blue", 2}, {"yellow", 2}, {"green", 1}};
        break;
    case 2:
        availableBags = {{"red", 2}, {"blue", 2}, {"yellow", 2}, {"green", 2}, {"lila", 2}};
        break;
    default:
        break;
    }
}

int DrivingBagStateData::GetBagCount() const {
    int total = 0;
    for (const BagData& bag : availableBags) {
        total += std::max(bag.count, 0);
    }
    return total;
}

std::vector<BagData> DrivingBagStateData::GenerateRandomCode() const {
    // Each bag gets its own entry, so a colour's chance follows its count: red 3, blue 2, yellow 2
    // gives red 3 chances in 7.
    std::vector<std::string> pool;
    for (const BagData& bag : availableBags) {
        for (int i = 0; i < bag.count; ++i) {
            pool.push_back(bag.colour);
        }
    }
    // A code asks for at least one slot, even if codeSlots is 0 or negative.
    const int slots = std::max(codeSlots, 1);
    const auto length = std::min(static_cast<std::size_t>(slots), pool.size());
    if (length < static_cast<std::size_t>(slots) && !m_shortPoolReported) {
        m_shortPoolReported = true;
        std::cerr << "bag game: " << slots << " code slots but " << pool.size()
                  << " bags to draw from; the codes have " << length << " slots" << std::endl;
    }
    std::vector<BagData> code;
    // An empty pool makes length 0, so the loop is skipped and the modulo never divides by zero.
    while (code.size() < length) {
        const auto index = static_cast<std::size_t>(lrand48() % static_cast<long>(pool.size()));
        code.emplace_back(pool[index], 1);
        // The drawn bag leaves the pool: after one red of three, two reds remain among six bags,
        // so "red, red" is still possible.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return code;
}
