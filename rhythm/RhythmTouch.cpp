/*
 * Starts play by calling init() on the game view component of the given node.
 */
#include "rhythm/RhythmTouch.h"

#include "platform/scene/Lookup.h"
#include "rhythm/RhythmTouchGameView.h"

void RhythmTouch::startView(const Lookup& need, SceneNode& view) {
  if (auto* game = need.component<RhythmTouchGameView>(&view)) game->init();
}
