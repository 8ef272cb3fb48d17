// Every text the app draws on the demo book's screens stands out from what is behind it: at each
// shot of the tour, each visible text is drawn as it is, in another colour, and left out. The
// pixels that change with the colour alone are the text's; the drawing without it is what lies
// behind them; the contrast ratio (relative luminance of sRGB, (L1 + 0.05) / (L2 + 0.05)) of the
// text's colour against that must be at least 4.5:1 for nearly all of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/AppRun.h"
#include "app/Script.h"
#include "app/Tour.h"
#include "platform/base/Clock.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/io/FileText.h"
#include "platform/scene/SceneNode.h"
#include "platform/scene/Tweens.h"
#include "platform/widgets/UiText.h"
#include "platform/effects/WorldText.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/UiRenderer.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLeast = 4.5;
// Share of a text's pixels allowed below the ratio: specks of a busy backdrop under an edge.
constexpr double kSpecks = 0.05;

double channel(uint32_t rgb, int shift) {
  double c = static_cast<double>((rgb >> shift) & 0xff) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t rgb) { return 0.2126 * channel(rgb, 16) + 0.7152 * channel(rgb, 8) + 0.0722 * channel(rgb, 0); }

double contrast(uint32_t a, uint32_t b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<uint32_t> pixels(const Offscreen& screen) {
  const SDL_Surface* s = screen.surface();
  std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = row[x] & 0xffffff;
  }
  return out;
}

uint32_t rgbOf(const Color& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

bool near(uint32_t a, uint32_t b) {
  for (int shift : {16, 8, 0})
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 6) return false;
  return true;
}

// The drawn text's ratio against what is behind the insides of its glyphs. The glyphs are the
// pixels that change when only the text's colour does (drawn once more in a colour of its own,
// so that nothing else moves); their insides show the text's own colour, their edges blend into
// the backdrop; `without` is the screen without the text. A see-through text's colour is the one
// most of its glyph pixels show. Negative when the text shows too few pixels to judge: hidden,
// under a dimming layer, or fading in or out.
double textRatio(const Color& colour, const std::vector<uint32_t>& with, const std::vector<uint32_t>& marked,
                 const std::vector<uint32_t>& without) {
  uint32_t ink = rgbOf(colour);
  if (colour.a < 1) {
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i < with.size(); ++i)
      if (with[i] != marked[i]) ++counts[with[i]];
    if (counts.empty()) return -1;
    ink = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  }
  std::vector<double> ratios;
  for (size_t i = 0; i < with.size(); ++i)
    if (with[i] != marked[i] && near(with[i], ink)) ratios.push_back(contrast(ink, without[i]));
  if (ratios.size() < 16) return -1;
  std::sort(ratios.begin(), ratios.end());
  return ratios[static_cast<size_t>(kSpecks * static_cast<double>(ratios.size()))];
}

struct Text {
  SceneNode* node;
  std::string* text;
  Color* colour;
};

void visibleTexts(SceneNode& node, std::vector<Text>& out) {
  if (!node.activeSelf()) return;
  if (auto* t = node.get<UiText>(); t && !t->text.empty() && t->color.a > 0) out.push_back({&node, &t->text, &t->color});
  if (auto* t = node.get<WorldText>(); t && !t->text.empty() && t->color.a > 0) out.push_back({&node, &t->text, &t->color});
  for (auto& c : node.children()) visibleTexts(*c, out);
}

struct Judged {
  int count = 0;
  double lowest = 100;
  std::vector<std::string> faint;  // "<shot>: <node path> "<text>" <ratio>:1"
};

// Judges every visible text of the screen as it stands. The texture cache settles over a number
// of drawings (pictures drawn smaller than held are loaded again at their drawn size), which must
// not count as a text's pixels: after that, a drawing changes only what the scene does.
void judgeScreen(Engine& engine, Offscreen& screen, const std::string& shot, Judged& out) {
  auto draw = [&] {
    drawSceneFrame(screen, engine.sceneRoot(), engine.config().screenSize);
    return pixels(screen);
  };
  for (int i = 0; i <= TextureCache::kSettleFrames + 1; ++i) draw();
  std::vector<Text> texts;
  visibleTexts(*engine.sceneRoot(), texts);
  for (const Text& t : texts) {
    const std::string kept = *t.text;
    const Color colour = *t.colour;
    const std::vector<uint32_t> with = draw();
    *t.colour = colour.r > 0.5f ? Color{0, 0.5f, 1, colour.a} : Color{1, 0.5f, 0, colour.a};
    const std::vector<uint32_t> marked = draw();
    *t.colour = colour;
    t.text->clear();
    const std::vector<uint32_t> without = draw();
    *t.text = kept;
    const double ratio = textRatio(colour, with, marked, without);
    if (ratio < 0) continue;
    ++out.count;
    out.lowest = std::min(out.lowest, ratio);
    if (ratio < kLeast) {
      char figure[32];
      std::snprintf(figure, sizeof figure, " %.2f:1", ratio);
      out.faint.push_back(shot + ": " + t.node->path() + " \"" + kept + "\"" + figure);
    }
  }
}

}  // namespace

// Screens at rest: a shot in the middle of a transition (a tween running: a panel opening, a card
// turning) is not judged, its texts pass over what they leave. The Showcase and Tower scenes,
// which no menu leads to, are left out.
TEST(TextContrast, EveryTextOfTheTourStandsOutFromWhatIsBehindIt) {
  RunOptions o;
  o.content = DEMO_CONTENT;
  Offscreen screen(1280, 800, appFontFiles(o.content));
  ASSERT_TRUE(screen.ok());
  Judged judged;
  for (const fs::path& file : tourScripts(o.content / "tour")) {
    auto script = readWholeFile(file);
    ASSERT_TRUE(script) << file;
    auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
    ScriptRunner(*engine, [&](const std::string& shot) {
      const std::string scene = engine->activeSceneName();
      if (scene != "Showcase" && scene != "Tower" && engine->tweens().count() == 0) judgeScreen(*engine, screen, file.stem().string() + "-" + shot, judged);
    }).run(parseScript(*script));
    engine.reset();
    screen.ui().textures().clear();  // the next app's pictures are not this one's
  }
  EXPECT_GT(judged.count, 50);  // 75 on the demo book
  std::string list;
  for (const auto& f : judged.faint) list += "\n  " + f;
  EXPECT_TRUE(judged.faint.empty()) << judged.faint.size() << " texts below " << kLeast << ":1:" << list;
  std::printf("text contrast: %d texts judged over the tour, the lowest %.2f:1\n", judged.count, judged.lowest);
}
