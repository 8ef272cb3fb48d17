/*
 * Enters the game's switcher, view and cube types in the registry, each under its own class name.
 */
#include "blockstack/BlockstackComponents.h"

#include "blockstack/BlockStack.h"
#include "blockstack/BlockStackGameView.h"
#include "blockstack/CubeItem.h"

void registerBlockstackComponents(ComponentRegistry& r) {
  r.add<BlockStack>("BlockStack");
  r.add<BlockStackGameView>("BlockStackGameView");
  r.add<CubeItem>("CubeItem");
}
