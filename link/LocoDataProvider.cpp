/*
 * Builds the fixed table of loco types once and answers lookups by number, type or world. Lookups
 * hand out pointers into that table, so a change made through one is seen by every later lookup.
 * The table is not resized after construction, which keeps those pointers valid.
 */
#include "link/LocoDataProvider.h"

namespace {

constexpr int kPark = 0;
constexpr int kDetective = 1;

// Turbo top speed equals the normal one and strong acceleration equals the normal one, so these
// types differ in top speed, acceleration, names and image.
LocoData makeLoco(LocoType type, const char* parkName, const char* detectiveName, int topSpeed,
                  float acceleration, const char* dashboardImage) {
    LocoData loco;
    loco.type = type;
    loco.names = {{kPark, parkName}, {kDetective, detectiveName}};
    loco.topSpeed = topSpeed;
    loco.turboTopSpeed = topSpeed;
    loco.brakeStep = 0.2f;
    loco.acceleration = acceleration;
    loco.strongAcceleration = acceleration;
    loco.dashboardImage = dashboardImage;
    return loco;
}

} // namespace

LocoDataProvider& LocoDataProvider::Instance() {
    static LocoDataProvider instance;
    return instance;
}

LocoDataProvider::LocoDataProvider()
    : m_locos{
          makeLoco(LocoTypeSpeedy, "Speedy", "ICE", 220, 1.0f, "loco_hud_blue.png"),
          makeLoco(LocoTypeNorma, "Norma", "IC", 160, 1.3f, "loco_hud_green.png"),
          makeLoco(LocoTypeSchnecky, "Schnecky", "RE", 140, 2.0f, "loco_hud_yellow.png"),
          makeLoco(LocoTypeAI, "AILoco", "AILoco", 160, 2.0f, ""),
      } {}

LocoData* LocoDataProvider::GetLocoDataByID(int id) {
    for (LocoData& loco : m_locos) {
        if (loco.type == id) {
            return &loco;
        }
    }
    return nullptr;
}

LocoData* LocoDataProvider::GetLocoDataByType(LocoType type) {
    return GetLocoDataByID(type);
}

std::string LocoDataProvider::GetLocoNameAccordingToStoryPackage(int storyPackage, int id) {
    const LocoData* loco = GetLocoDataByID(id);
    if (!loco) {
        return {};
    }
    // Uses find because operator[] would add an empty name for an unknown world.
    const auto name = loco->names.find(storyPackage);
    return name == loco->names.end() ? std::string() : name->second;
}
