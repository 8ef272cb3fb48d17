#pragma once
// Text on a 3D object: a string drawn in its node's x-y plane, centred on the node's origin and
// facing -z like a quad (Mesh.h), seen through the scene's main camera in perspective. A child node
// placed just in front of a box's face writes on that face. `fontSize` is the height of a line in
// the node's local units. With a `fitWidth`, the line is a word label (LabelFit.h): drawn smaller
// rather than run over the fitWidth x fitHeight box (local units) centred on the origin.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class WorldText : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 0.5f;
  bool bold = true;
  float fitWidth = 0;   ///< 0: the line is drawn at fontSize however long it is
  float fitHeight = 0;  ///< 0: no bound

  /// Largest pixel size a line is laid out at, however close it is seen.
  static constexpr int kMaxPixels = 256;
  void draw(DrawContext& ctx) const override;

  static void describe(ComponentTypeBuilder<WorldText>& t) {
    t.field("text", &WorldText::text)
        .field("color", &WorldText::color)
        .field("fontSize", &WorldText::fontSize)
        .field("bold", &WorldText::bold)
        .field("fitWidth", &WorldText::fitWidth)
        .field("fitHeight", &WorldText::fitHeight);
  }
};
