#pragma once
// ListColumn: lays the node's active children out top to bottom in child order, from the top of
// its rectangle after `paddingTop`, with `spacing` between them, centred horizontally. The audio
// player puts every row at the list's origin and relies on this to place them; the engine lays
// the list out at the end of every frame, so rows made during a frame are in place when it is drawn.
// With `fitContent` the node's own rectangle takes the column's height (paddings included), so a
// scroll view around it knows how far it can scroll.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class ListColumn : public Component {
 public:
  float paddingTop = 0;
  float paddingBottom = 0;
  float spacing = 0;
  bool fitContent = false;

  void layout() override;

  static void describe(ComponentTypeBuilder<ListColumn>& t);
};
