/*
 * Begins play only when the view node passed in carries a BlockStackGameView component.
 */
#include "blockstack/BlockStack.h"

#include "blockstack/BlockStackGameView.h"
#include "platform/scene/Lookup.h"

void BlockStack::startView(const Lookup& need, SceneNode& view) {
  if (auto* game = need.component<BlockStackGameView>(&view)) game->init();
}
