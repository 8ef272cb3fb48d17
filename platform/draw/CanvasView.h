#pragma once
// How the canvas sits in a window: scaled uniformly to fit, centred, the rest letterboxed.
// Canvas units have their origin at the canvas centre and y up; window pixels have their
// origin at the top-left corner and y down.

#include "platform/base/Math.h"

struct CanvasView {
  Vec2 canvasSize{2560, 1600};
  Vec2 windowSize{1280, 800};

  /// Window pixels per canvas unit.
  float scale() const;
  /// Top-left corner and size, in window pixels, of the part of the window the canvas covers.
  Vec2 canvasOrigin() const;
  Vec2 canvasExtent() const { return canvasSize * scale(); }
  Vec2 toWindow(Vec2 canvas) const;
  Vec2 toCanvas(Vec2 window) const;
};
