/*
 * Each frame rebuilds the page positions, records or moves the scrollbar value, then scales the
 * pages. scroll_pos links these steps: it stays fixed after release, so the chosen page does not
 * change while the bar glides.
 */
#include "main/Swipe_menu.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Lookup.h"
#include "platform/base/Log.h"
#include "platform/widgets/UiScrollbar.h"

UiScrollbar* Swipe_menu::bar() {
  UiScrollbar* b = scrollbar ? scrollbar->get<UiScrollbar>() : nullptr;
  if (!b && !complained_) {
    complained_ = true;  // once, not every frame
    Lookup need("Swipe_menu", "");
    need.component<UiScrollbar>(need.field(scrollbar, "scrollbar"));
  }
  return b;
}

static float toward(float from, float to) { return from + (to - from) * Swipe_menu::kFollow; }

void Swipe_menu::update() {
  UiScrollbar* b = bar();
  if (!b) return;
  SceneNode& pages = node();
  int n = static_cast<int>(pages.childCount());
  // Five pages give d = 0.25 and positions 0, 0.25, 0.5, 0.75 and 1. A release at 0.3 falls
  // between 0.125 and 0.375 and picks page 1, and the first glide step goes to 0.295.
  float d = 1.0f / static_cast<float>(n - 1);
  pos.assign(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) pos[i] = d * static_cast<float>(i);

  if (engine().input().pointerHeld()) {
    scroll_pos = b->value();
  } else {
    for (int i = 0; i < n; ++i)
      if (chosen(pos[i], d, scroll_pos)) b->setValue(toward(b->value(), pos[i]));
  }

  for (int i = 0; i < n; ++i) {
    if (!chosen(pos[i], d, scroll_pos)) continue;
    for (int a = 0; a < n; ++a) {
      SceneNode* page = pages.child(a);
      Vec3 s = page->localScale();
      float target = a == i ? 1.0f : kSmallScale;
      page->setLocalScale({toward(s.x, target), toward(s.y, target), s.z});
    }
  }
}

void Swipe_menu::describe(ComponentTypeBuilder<Swipe_menu>& t) {
  t.field("scrollbar", &Swipe_menu::scrollbar).field("scroll_pos", &Swipe_menu::scroll_pos).field("pos", &Swipe_menu::pos);
}
