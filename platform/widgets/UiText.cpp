#include "platform/widgets/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/DrawContext.h"
#include "platform/draw/LabelFit.h"

void UiText::draw(DrawContext& ctx) const {
  if (!ctx.hasRect()) return;
  uint8_t a = toColorByte(color.a * ctx.alpha());
  float k = ctx.pixelsPerUnit();
  int pixels = int(std::lround(fontSize * k));
  if (a == 0 || text.empty() || pixels < 1) return;
  Vec2 lo = ctx.rectMin(), size = ctx.rectSize();
  TextRun run;
  run.text = &text;
  run.pixelSize = std::min(pixels, 1024);
  run.rgb = uint32_t(toColorByte(color.r)) << 16 | uint32_t(toColorByte(color.g)) << 8 | toColorByte(color.b);
  run.wrapWidth = int(std::lround(size.x * k));
  run.align = std::clamp(align, 0, 2);
  run.maxHeight = int(std::lround(size.y * k));
  if (shrinkToFit) {
    run.minPixelSize = labelFloorSize(run.pixelSize);
    run.fitWidth = run.wrapWidth;
    run.fitHeight = run.maxHeight;
  }
  // A run wrapped and cut to its rectangle never leaves it: outside the clip, it is not laid out.
  if (run.wrapWidth > 0 && run.maxHeight > 0 && !ctx.rectSeen(lo, size)) return;
  TextLayout t = ctx.layoutText(run);
  if (!t.handle) return;
  // The run is laid out in pixels; back in canvas units it sits aligned across and centred down.
  Vec2 tsize{t.width / k, t.height / k};
  float x = align == 0 ? lo.x : align == 2 ? lo.x + size.x - tsize.x : lo.x + (size.x - tsize.x) * 0.5f;
  Vec2 tlo{x, lo.y + (size.y - tsize.y) * 0.5f};
  ctx.quad(tlo, tsize, DrawTexture::textRun(t), {255, 255, 255, a});
}
