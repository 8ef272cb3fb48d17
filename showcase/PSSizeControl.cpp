/*
 * Overwrites the local scales on each update without comparing them first.
 */
#include "showcase/PSSizeControl.h"

#include "platform/scene/SceneNode.h"

void PSSizeControl::update() {
  node().setLocalScale(scale);
  for (auto& child : node().children()) child->setLocalScale(scale);
}
