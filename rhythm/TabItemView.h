#pragma once
// TabItemView: on the root of a word item ("Prefabs/TabItem"); carries the index, 0 to 2, of the
// item's word in the game view's word list, which is also the index of the answer button showing
// that word. The game view sets it when it spawns the item.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class TabItemView : public Component {
 public:
  int id = 0;
  static void describe(ComponentTypeBuilder<TabItemView>& t) { t.field("id", &TabItemView::id); }
};
