#pragma once

#include "content/StateData.h"
#include "games/detective/bag/BagData.h"

#include <memory>
#include <vector>

// State record of the bag code game: the bags the train can load, how many codes a story asks to
// crack and how long a code is.
class DrivingBagStateData : public StateData {
public:
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingBagStateData>(*this);
    }
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;
    void InitStateDataAccordingToDifficulty(GameDifficulty difficulty) override;

    // The bag set of the difficulty; an unknown difficulty has none.
    void CreateBagArrayAccordingToDifficulty(GameDifficulty difficulty);
    int GetLivesAccordingToDifficultLevel(GameDifficulty difficulty) const { return 7; }
    // A new hidden code: "codeSlots" bags drawn without putting back from the pool of every bag, so
    // no colour appears more often than bags of it exist. A pool smaller than "codeSlots" gives a
    // shorter code, said once on the console.
    std::vector<BagData> GenerateRandomCode() const;
    // How many bags the pool holds.
    int GetBagCount() const;

    std::vector<BagData> availableBags;
    int codesToSolve = 1;
    int codeSlots = 2;

private:
    mutable bool m_shortPoolReported = false;
};
