#include "flashcards/Card.h"

#include <cmath>

#include "platform/draw/BackFaceHidden.h"
#include "platform/base/Log.h"
#include "platform/scene/Lookup.h"
#include "platform/scene/SceneNode.h"

std::string_view Card::faceFor(Quat q) { return std::fabs(q.y) > kBackFacing ? "back" : "front"; }

void Card::update() {
  SceneNode* face = node().findChild(faceFor(node().localRotation()));
  if (!face) {
    if (!complained_) Lookup("Card", "update").fail("\"" + node().path() + "\" has no \"front\" or \"back\" child");
    complained_ = true;
    return;
  }
  face->setSiblingIndex(kFaceSlot);
  // The face on top is drawn whichever way it faces (as it is from 73.7 to 90 degrees); the face
  // underneath is left out once its back is to the viewer, where the top face covers it.
  for (std::string_view name : {"front", "back"})
    if (SceneNode* f = node().findChild(name))
      if (auto* marker = f->get<BackFaceHidden>()) marker->hide = f != face;
}
