#pragma once
// One drawn picture as a recording renderer lists it (UiRenderer::setRecord).

#include <string>

/// One drawn picture, in output pixels (for a benchmark's plain SDL loop of the same pictures).
struct DrawRecord {
  enum class Kind { Sprite, Fill, Text, Video } kind = Kind::Sprite;
  std::string file;  // sprites only
  int textureWidth = 0, textureHeight = 0;
  float x = 0, y = 0, w = 0, h = 0;
  bool axisAligned = true;
  const void* composite = nullptr;  // the composed picture (its owner) this is a layer of
};
