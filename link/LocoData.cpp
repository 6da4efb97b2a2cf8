/*
 * Scales a top speed linearly to station steps: 220 km/h gives 220 / 300 * 126 = 92.4.
 */
#include "link/LocoData.h"

namespace {

constexpr double kFullStepKmh = 300.0;
constexpr double kFullStep = 126.0;

} // namespace

float LocoData::GetHalvorMaxSpeed(bool turbo) const {
    const double kmh = turbo ? turboTopSpeed : topSpeed;
    return static_cast<float>(kmh / kFullStepKmh * kFullStep);
}
