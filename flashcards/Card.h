#pragma once
// Card: on the root of each card of the flash-card deck (template "Prefabs/CardItem"). It keeps
// what the deck needs to send the card home and to turn it back, and every frame brings one of its
// faces, "front" (the picture) or "back" (the word), to child position 3, over the other face:
// the back once the card is turned past about 73.7 degrees about its vertical axis. A face with a
// BackFaceHidden marker is left out while it lies underneath with its back to the viewer.

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class Card : public Component {
 public:
  Vec3 oriPos{};     // home in the row: the local position given when the card was laid out
  Vec3 oriRotate{};  // x, y, z of the local rotation quaternion taken right after the tilt
  bool flipFlag = false;  // turned to its back by the flip button

  /// |y| of the rotation quaternion beyond which the back is in front: sin(36.87 degrees).
  static constexpr float kBackFacing = 0.6f;
  /// The child position a face is moved to; the template puts two other children first.
  static constexpr int kFaceSlot = 3;

  /// "back" or "front": which face a card with local rotation `q` shows.
  static std::string_view faceFor(Quat q);

  void update() override;

  static void describe(ComponentTypeBuilder<Card>& t) {
    t.field("oriPos", &Card::oriPos).field("oriRotate", &Card::oriRotate).field("flipFlag", &Card::flipFlag);
  }

 private:
  bool complained_ = false;  // a card without its faces says so once, not every frame
};
