#pragma once

// The loco types: three the player can choose, one for computer-driven runs; 99 means none.
enum LocoType : int {
    LocoTypeNorma = 0,
    LocoTypeSpeedy = 1,
    LocoTypeSchnecky = 2,
    LocoTypeAI = 3,
    LocoTypeNone = 99,
};
