#include "media/ListColumn.h"

#include "platform/CanvasRect.h"
#include "platform/SceneNode.h"

void ListColumn::layout() {
  Vec2 lo = CanvasRect::minOf(node());
  Vec2 size = CanvasRect::sizeOf(node());
  float centreX = lo.x + size.x * 0.5f;
  float y = lo.y + size.y - paddingTop;
  for (auto& c : node().children()) {
    if (!c->activeSelf()) continue;
    auto* r = c->get<CanvasRect>();
    Vec2 s = CanvasRect::sizeOf(*c) * Vec2{c->localScale().x, c->localScale().y};
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    Vec3 p = c->localPosition();
    p.x = centreX + s.x * (pivot.x - 0.5f);
    p.y = y - s.y * (1 - pivot.y);
    c->setLocalPosition(p);
    y -= s.y + spacing;
  }
}

void ListColumn::describe(ComponentTypeBuilder<ListColumn>& t) {
  t.field("paddingTop", &ListColumn::paddingTop).field("spacing", &ListColumn::spacing);
}
