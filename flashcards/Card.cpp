#include "flashcards/Card.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Lookup.h"
#include "platform/SceneNode.h"

std::string_view Card::faceFor(Quat q) { return std::fabs(q.y) > kBackFacing ? "back" : "front"; }

void Card::update() {
  SceneNode* face = node().findChild(faceFor(node().localRotation()));
  if (!face) {
    if (!complained_) Lookup("Card", "update").fail("\"" + node().path() + "\" has no \"front\" or \"back\" child");
    complained_ = true;
    return;
  }
  face->setSiblingIndex(kFaceSlot);
}
