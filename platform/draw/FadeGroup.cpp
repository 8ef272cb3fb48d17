/*
 * Multiplies group alphas from a node to the root: 0.5 under 0.5 gives 0.25.
 */
#include "platform/draw/FadeGroup.h"

#include "platform/scene/SceneNode.h"

float FadeGroup::alphaAt(const SceneNode& node) {
  float a = 1;
  for (const SceneNode* n = &node; n; n = n->parent())
    if (auto* g = n->get<FadeGroup>()) a *= g->groupAlpha;
  return a;
}
