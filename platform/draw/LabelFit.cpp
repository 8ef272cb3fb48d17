#include "platform/draw/LabelFit.h"

#include <algorithm>
#include <cmath>

// The share is a float: 100 x 0.6f is a hair over 60, which is still 60.
int labelFloorSize(int pixelSize) { return std::max(1, static_cast<int>(std::ceil(pixelSize * double(kLabelFloor) - 1e-3))); }

std::string_view widestWord(std::string_view text, int pixelSize, const MeasureText& measure) {
  std::string_view widest;
  int most = -1;
  size_t start = 0;
  while (start <= text.size()) {
    size_t space = std::min(text.find(' ', start), text.size());
    std::string_view part = text.substr(start, space - start);
    auto size = part.empty() ? std::nullopt : measure(part, pixelSize, 0);
    if (size && size->first > most) {
      most = size->first;
      widest = part;
    }
    start = space + 1;
  }
  return widest.empty() ? text : widest;
}

// At `pixelSize` the text fits: on one line, or (wrapping) with its widest word on one line and
// all its lines within the height.
static bool fitsAt(std::string_view text, int pixelSize, const LabelBox& box, const MeasureText& measure) {
  auto inBox = [&](const std::optional<std::pair<int, int>>& s) {
    return s && s->first <= box.width && (box.height <= 0 || s->second <= box.height);
  };
  if (inBox(measure(text, pixelSize, 0))) return true;  // the common case: one word, one line
  if (!box.wrap) return false;
  auto word = measure(widestWord(text, pixelSize, measure), pixelSize, 0);
  if (!word || word->first > box.width) return false;
  return inBox(measure(text, pixelSize, box.width));
}

LabelFit fitLabel(std::string_view text, int pixelSize, int floorSize, const LabelBox& box, const MeasureText& measure) {
  floorSize = std::clamp(floorSize, 1, std::max(1, pixelSize));
  if (text.empty() || box.width <= 0 || fitsAt(text, pixelSize, box, measure)) return {pixelSize, true};
  if (!fitsAt(text, floorSize, box, measure)) return {floorSize, false};
  // Text grows with its size: the largest size that fits lies between the floor and the size.
  int lo = floorSize, hi = pixelSize;  // fits at lo, not at hi
  while (hi - lo > 1) {
    int mid = lo + (hi - lo) / 2;
    (fitsAt(text, mid, box, measure) ? lo : hi) = mid;
  }
  return {lo, true};
}
