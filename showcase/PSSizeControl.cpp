/*
 * Sets the scales unconditionally on each update, without comparing them first.
 */
#include "showcase/PSSizeControl.h"

#include "platform/SceneNode.h"

void PSSizeControl::update() {
  node().setLocalScale(scale);
  for (auto& child : node().children()) child->setLocalScale(scale);
}
