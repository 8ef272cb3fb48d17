#pragma once
// Leaves out every quad under its node whose back faces the viewer (its projected corners wind
// the other way), as the face lying underneath a turned card. While `hide` is false its subtree
// draws both sides, as every node without the marker does. Nested markers: the nearest one rules.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class BackFaceHidden : public Component {
 public:
  bool hide = true;

  static void describe(ComponentTypeBuilder<BackFaceHidden>& t) { t.field("hide", &BackFaceHidden::hide); }
};
