#pragma once
// Shows a string over the node's rectangle in the app's font: fontSize in canvas units, wrapped to
// the rectangle's width, lines aligned by `align`, the whole run centred in the rectangle vertically.
// A word label (`shrinkToFit`) is drawn smaller rather than break a word or cut a line (LabelFit.h).

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/scene/Tweens.h"

enum class TextAlign { Left, Center, Right };

class UiText : public Component, public AlphaTarget {
 public:
  std::string text;
  Color color{0.2f, 0.2f, 0.25f, 1};
  float fontSize = 64;
  int align = static_cast<int>(TextAlign::Center);
  bool bold = true;
  bool shrinkToFit = false;

  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }
  SceneNode& alphaNode() override { return node(); }
  void draw(DrawContext& ctx) const override;

  static void describe(ComponentTypeBuilder<UiText>& t) {
    t.field("text", &UiText::text)
        .field("color", &UiText::color)
        .field("fontSize", &UiText::fontSize)
        .field("align", &UiText::align)
        .field("bold", &UiText::bold)
        .field("shrinkToFit", &UiText::shrinkToFit);
  }
};
