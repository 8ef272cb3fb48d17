#pragma once
// Where the tour and scripted runs draw their screenshots: a picture in memory (Offscreen) or a
// real window (WindowShots), so the same shots can be taken on either render path.

#include <filesystem>

#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"

class UiRenderer;

class ShotScreen {
 public:
  virtual ~ShotScreen() = default;
  /// False when nothing can be drawn (then draw and savePng do nothing).
  virtual bool ok() const = 0;
  /// The renderer's drawing of the scene; only valid when ok().
  virtual UiRenderer& ui() = 0;
  /// Draws a frame's list, written for `view` (ui().viewOf, with ui().textMeasure()).
  virtual void draw(const DrawList& list, const CanvasView& view) = 0;
  /// Writes what the last draw drew as PNG; false with one log line when it cannot be written.
  virtual bool savePng(const std::filesystem::path& file) const = 0;
};
