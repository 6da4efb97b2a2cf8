/*
 * Picks one of three resource sets by frame height and derives the content scale as the set's
 * height divided by the design height.
 */
#include "app/ResourceSet.h"

namespace {

const tagResource kPhone = {480.0f, 320.0f, "resources-phone"};
const tagResource kPhoneHD = {1024.0f, 768.0f, "resources-phonehd"};
const tagResource kTabletHD = {2048.0f, 1536.0f, "resources-tablethd"};
constexpr float kDesignHeight = 768.0f;

} // namespace

ResourceSet ResourceSet::ForFrameHeight(float frameHeight) {
    // The limits belong to the smaller set: 768 gives phone HD with scale 1, and 320 gives the
    // phone set with 320 / 768, about 0.42.
    const tagResource& chosen = frameHeight > 768.0f ? kTabletHD : frameHeight > 320.0f ? kPhoneHD : kPhone;
    return {chosen, chosen.height / kDesignHeight};
}
