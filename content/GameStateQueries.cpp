/*
 * Holds one non-owning pointer to the installed state and falls back to a shared default object.
 */
#include "content/GameStateQueries.h"

namespace {

GameStateQueries* installed = nullptr;

} // namespace

GameStateQueries* GameStateQueries::Current() {
    static GameStateQueries nothingChosen;
    return installed != nullptr ? installed : &nothingChosen;
}

void GameStateQueries::Install(GameStateQueries* state) { installed = state; }
