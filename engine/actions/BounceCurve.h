#pragma once

namespace engine {

// Progress of a ball dropped at t = 0 that comes to rest at 1 after three bounces of shrinking height.
float bounceOut(float t);

} // namespace engine
