#pragma once

// Plain numbers the content records and the game state share. They are written as their numbers
// in the XML files, so they stay ints rather than scoped enumerations.

using StoryPackage = int;    // 0 park, 1 detective
using GameMode = int;        // -1 none, 0 story, 1 single player, 2 multiplayer, 3 free driving
using GameDifficulty = int;  // -1 unset, 0 easy, 1 medium, 2 hard
using GameLength = int;      // -1 unset, 0 short, 1 medium, 2 long
using ExplanationType = int; // number of an explanation
using AnimationMode = int;   // "FadeIn" 0 ... "BezierTo" 18, -1 none
using AnimationPosition = int;

// The kinds of playable state a level can hold; the XML names them by text (see StateTypeRegistry).
enum class StateType : int {
    None = -1,
    Practice = 0,
    Balance = 1,
    Reaction = 2,
    Bag = 3,
    Labyrinth = 4,
    Memory = 5,
    Passenger = 6,
    Cluedo = 7,
    ShellGame = 8,
    Free = 9
};
