#include "platform/effects/WorldText.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/DrawContext.h"
#include "platform/draw/LabelFit.h"

void WorldText::draw(DrawContext& ctx) const {
  uint8_t a = toColorByte(color.a * ctx.alpha());
  if (a == 0 || text.empty() || !(fontSize > 0)) return;
  // Laid out at the size a line is seen at here, so the words stay sharp near and far.
  Vec2 lo, hi;
  if (!ctx.toPixels({0, 0, 0}, lo) || !ctx.toPixels({0, fontSize, 0}, hi)) return;
  int pixels = int(std::lround(std::hypot(hi.x - lo.x, hi.y - lo.y)));
  if (pixels < 2) return;
  TextRun run;
  run.text = &text;
  run.pixelSize = std::min(pixels, kMaxPixels);
  run.rgb = uint32_t(toColorByte(color.r)) << 16 | uint32_t(toColorByte(color.g)) << 8 | toColorByte(color.b);
  run.align = 1;
  if (fitWidth > 0) {
    // The box in the pixels of the run: a line of fontSize units is run.pixelSize pixels.
    const float perUnit = float(run.pixelSize) / fontSize;
    run.minPixelSize = labelFloorSize(run.pixelSize);
    run.fitWidth = std::max(1, int(std::lround(fitWidth * perUnit)));
    run.fitHeight = fitHeight > 0 ? std::max(1, int(std::lround(fitHeight * perUnit))) : 0;
  }
  TextLayout t = ctx.layoutText(run);
  if (!t.handle || t.height <= 0) return;
  // Back in the node's units: a line is fontSize high; the run is centred on the origin.
  float k = fontSize / float(run.pixelSize);
  Vec2 size{t.width * k, t.height * k};
  ctx.quad(size * -0.5f, size, DrawTexture::textRun(t), {255, 255, 255, a});
}
