#pragma once
// Shrink to fit: the one rule every word label (a card's back, an answer button, a cube's face)
// is laid out by, and that `bookpal check` asks too. A label is drawn at its own size when its
// text fits; otherwise at the largest smaller size at which no word breaks inside itself and
// the lines fit the box, but never below kLabelFloor of its own size.

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

/// The size in pixels of `text` laid out at `pixelSize`, wrapped at `wrapWidth` pixels (0: one
/// line); nothing when it cannot be laid out.
using MeasureText = std::function<std::optional<std::pair<int, int>>(std::string_view text, int pixelSize, int wrapWidth)>;

/// The smallest share of its own size a label shrinks to. A word label is drawn about 50 px a
/// line on the 1280x800 screen (9 mm on a 10" tablet); at 0.6 a line stays 30 px (5 mm, the size
/// of large print), small enough for a ten-letter word on a card, large enough for a child who
/// has just learnt the letters; smaller, the word is still whole but no longer read at a glance.
constexpr float kLabelFloor = 0.6f;

/// The least pixel size of a label drawn at `pixelSize` (at least 1).
int labelFloorSize(int pixelSize);

struct LabelBox {
  int width = 0;      ///< pixels
  int height = 0;     ///< pixels; 0: no bound
  bool wrap = false;  ///< lines may break between words (else the text is one line)
};

struct LabelFit {
  int pixelSize = 0;  ///< the size to lay the text out at
  bool fits = false;  ///< false: even at the floor a word breaks or a line is cut
};

/// The largest size from `pixelSize` down to `floorSize` at which `text` fits `box` whole; the
/// floor size, not fitting, when none does.
LabelFit fitLabel(std::string_view text, int pixelSize, int floorSize, const LabelBox& box, const MeasureText& measure);

/// The part of `text` between spaces that is widest laid out at `pixelSize` (the whole text when
/// none can be measured).
std::string_view widestWord(std::string_view text, int pixelSize, const MeasureText& measure);
