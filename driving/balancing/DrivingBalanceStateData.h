#pragma once

#include "driving/practice/DrivingPracticeStateData.h"

#include <memory>
#include <string>
#include <vector>

// State record of the balancing game: the practice drive with the pictures of the object to carry,
// read from the texts of the "explanation" element's children. Its rounds are drawn as the
// practice drive's, the pictures copied along.
class DrivingBalanceStateData : public DrivingPracticeStateData {
public:
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;
    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingBalanceStateData>(*this);
    }

    std::vector<std::string> taskPictures;
};
