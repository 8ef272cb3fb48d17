/*
 * Sums the active children's scaled widths, fits the node to them if asked, and only then reads
 * its left edge, which the new width may have moved, to place each child.
 */
#include "platform/widgets/LayoutRow.h"

#include "platform/scene/CanvasRect.h"
#include "platform/scene/SceneNode.h"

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
  if (fitContent && rect) {
    float parentWidth = node().parent() ? CanvasRect::sizeOf(*node().parent()).x : 0;
    // The anchors already contribute their share of the parent's width, so only the remainder is
    // stored: total 300, anchors 0 to 1 and parent 400 give -100.
    rect->sizeDelta.x = total - (rect->anchorMax.x - rect->anchorMin.x) * parentWidth;
  }
  Vec2 lo = CanvasRect::minOf(node());
  float centreY = lo.y + CanvasRect::sizeOf(node()).y * 0.5f;
  float x = lo.x + paddingLeft;
  for (auto& c : node().children()) {
    if (!c->activeSelf()) continue;
    auto* r = c->get<CanvasRect>();
    Vec2 size = CanvasRect::sizeOf(*c);
    float w = size.x * c->localScale().x;
    float h = size.y * c->localScale().y;
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    Vec3 p = c->localPosition();
    p.x = x + w * pivot.x;
    p.y = centreY + h * (pivot.y - 0.5f);
    c->setLocalPosition(p);
    x += w + spacing;
  }
}
