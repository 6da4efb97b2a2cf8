#pragma once

#include "app/state/tagResource.h"

// The resource set for a screen and the content scale that goes with it.
struct ResourceSet {
    tagResource resource;
    float contentScaleFactor = 1.0f;

    // Tablet HD above 768 pixels of height, phone HD above 320, the phone set up to 320.
    static ResourceSet ForFrameHeight(float frameHeight);
};
