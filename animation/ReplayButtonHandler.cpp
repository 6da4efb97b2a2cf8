/*
 * Changes nothing when its turn in the sequence comes.
 */
#include "animation/ReplayButtonHandler.h"

void ReplayButtonHandler::HandleAnimation() {}
