#pragma once

// Plain numbers the content records and the game state share. They are written as their numbers
// in the XML files, so they stay ints rather than scoped enumerations.

using StoryPackage = int;    // 0 park, 1 detective
using StateTypes = int;      // 0 "driveState" ... 9 "driveFree", -1 unknown
using GameMode = int;        // -1 none, 0 story, 1 single player, 2 multiplayer, 3 free driving
using GameDifficulty = int;  // -1 unset, 0 easy, 1 medium, 2 hard
using GameLength = int;      // -1 unset, 0 short, 1 medium, 2 long
using ExplanationType = int; // number of an explanation
using AnimationMode = int;   // "FadeIn" 0 ... "BezierTo" 18, -1 none
using AnimationPosition = int;
