/*
 * Sets a node's active children side by side from the left padding on, by their scaled widths,
 * moving them in x alone. Inactive children take no space.
 */
#include "LayoutRow.h"

#include "CanvasRect.h"
#include "SceneNode.h"

void LayoutRow::layout() {
  float total = paddingLeft + paddingRight;
  int shown = 0;
  for (auto& c : node().children())
    if (c->activeSelf()) {
      total += CanvasRect::sizeOf(*c).x * c->localScale().x;
      ++shown;
    }
  if (shown > 1) total += spacing * static_cast<float>(shown - 1);
  auto* rect = node().get<CanvasRect>();
  if (fitContent && rect) rect->sizeDelta.x = total - (rect->anchorMax.x - rect->anchorMin.x) * rect->size().x;
  float x = CanvasRect::minOf(node()).x + paddingLeft;
  for (auto& c : node().children()) {
    if (!c->activeSelf()) continue;
    auto* r = c->get<CanvasRect>();
    float w = CanvasRect::sizeOf(*c).x * c->localScale().x;
    float pivotX = r ? r->pivot.x : 0.5f;
    Vec3 p = c->localPosition();
    // The position is where the pivot sits: from x 20, a child 100 wide with pivot 0.5 goes to 70.
    p.x = x + w * pivotX;
    c->setLocalPosition(p);
    x += w + spacing;
  }
}
