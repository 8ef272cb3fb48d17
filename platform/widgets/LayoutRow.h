#pragma once
// Lays the node's active children out left to right in child order, after `paddingLeft`, with
// `spacing` between them, centred vertically. With `fitContent` the node's own rectangle takes the
// row's width.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class LayoutRow : public Component {
 public:
  float paddingLeft = 0;
  float paddingRight = 0;
  float spacing = 0;
  bool fitContent = false;

  void layout() override;
  static void describe(ComponentTypeBuilder<LayoutRow>& t) {
    t.field("paddingLeft", &LayoutRow::paddingLeft)
        .field("paddingRight", &LayoutRow::paddingRight)
        .field("spacing", &LayoutRow::spacing)
        .field("fitContent", &LayoutRow::fitContent);
  }
};
