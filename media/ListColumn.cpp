/*
 * Stacks the active children downward in two passes: with fitContent it first resizes its own
 * rectangle, then it reads that rectangle back and places the children from its top edge, so the
 * order matters.
 */
#include "media/ListColumn.h"

#include "platform/scene/CanvasRect.h"
#include "platform/scene/SceneNode.h"

// A child's size as drawn: its rectangle times its scale.
static Vec2 drawnSize(const SceneNode& c) { return CanvasRect::sizeOf(c) * Vec2{c.localScale().x, c.localScale().y}; }

void ListColumn::layout() {
  auto* rect = node().get<CanvasRect>();
  if (fitContent && rect) {
    float total = paddingTop + paddingBottom;
    int shown = 0;
    for (auto& c : node().children())
      if (c->activeSelf()) {
        total += drawnSize(*c).y;
        ++shown;
      }
    if (shown > 1) total += spacing * static_cast<float>(shown - 1);
    float parentHeight = node().parent() ? CanvasRect::sizeOf(*node().parent()).y : 0;
    // sizeDelta is the height beyond the anchor span: a column of 330 with anchors 0 to 1 in a
    // parent 200 high needs 130.
    rect->sizeDelta.y = total - (rect->anchorMax.y - rect->anchorMin.y) * parentHeight;
  }
  Vec2 lo = CanvasRect::minOf(node());
  Vec2 size = CanvasRect::sizeOf(node());
  float centreX = lo.x + size.x * 0.5f;
  float y = lo.y + size.y - paddingTop;
  for (auto& c : node().children()) {
    if (!c->activeSelf()) continue;
    auto* r = c->get<CanvasRect>();
    Vec2 s = drawnSize(*c);
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    Vec3 p = c->localPosition();
    p.x = centreX + s.x * (pivot.x - 0.5f);
    // y is the child's top edge, while its position is its pivot: with y 100, height 40 and pivot
    // 0.5 it goes to 80.
    p.y = y - s.y * (1 - pivot.y);
    c->setLocalPosition(p);
    y -= s.y + spacing;
  }
}

void ListColumn::describe(ComponentTypeBuilder<ListColumn>& t) {
  t.field("paddingTop", &ListColumn::paddingTop)
      .field("paddingBottom", &ListColumn::paddingBottom)
      .field("spacing", &ListColumn::spacing)
      .field("fitContent", &ListColumn::fitContent);
}
