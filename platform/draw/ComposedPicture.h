#pragma once
// Draws its node and everything under it as one picture: the scene pass writes the subtree's
// items as they fall with the node unrotated (DrawComposite), and one quad that shows them with
// the node's real rotation. A backend keeps the picture, and its rotated form, while those items
// stay the same, so a tilted card at rest costs one plain copy and a turning card one grid.
// Everything still counts exactly: any change of a layer (picture, text, tint, alpha, size, which
// face is drawn) changes the items and so the picture, the same frame. Hit testing does not look
// at drawing and is not changed.
// Drawn as usual instead, when the picture could not equal its layers: in a 3D world, with the
// node's unrotated plane itself seen in perspective, rotated or mirrored on the output, a layer
// not in the node's plane, a RectMask, a video, triangles, or more than kMaxSide pixels a side.
// Markers inside the subtree are ignored (one picture per subtree).

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class ComposedPicture : public Component {
 public:
  bool compose = true;

  static constexpr int kMaxSide = 2048;

  static void describe(ComponentTypeBuilder<ComposedPicture>& t) { t.field("compose", &ComposedPicture::compose); }
};
