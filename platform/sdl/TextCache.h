#pragma once
// Texts as textures of one renderer: the app font opened once per pixel size, and each rendered
// text kept by (text, size, colour, wrap width, alignment). Texts not drawn for a while are
// dropped, so a clock or a score that changes every second does not pile up textures.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/sdl/FramesUnused.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  /// Different for every text laid out by a cache, so that a picture made from it knows it.
  uint64_t serial = 0;
};

class TextCache {
 public:
  /// `fontFiles`: the app font first, then fallbacks; the first that opens is used.
  TextCache(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontFiles);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The text drawn in `rgb` (0xRRGGBB) at `pixelSize`, wrapped at `wrapWidth` pixels (0: one
  /// line) and aligned 0 left, 1 centre, 2 right; null for an empty text or when no font opens.
  /// Only the start of the text that can show is laid out (kMaxTextBytes at most), and the
  /// texture is never wider than `wrapWidth` nor taller than `maxHeight` (0: no bound): a label
  /// never draws outside its rectangle.
  const TextTexture* get(const std::string& text, int pixelSize, uint32_t rgb, int wrapWidth, int align, int maxHeight = 0);
  /// The size in pixels the text takes laid out whole, before get() cuts it to its box (no
  /// texture is made or kept); nothing when no font opens, the text is longer than
  /// kMaxTextBytes or cannot be laid out.
  std::optional<std::pair<int, int>> measure(std::string_view text, int pixelSize, int wrapWidth);
  /// The pixel size a shrinking label is laid out at (fitLabel of LabelFit.h over this cache's
  /// font), kept like a text so a label that stays on screen is fitted once.
  int fitSize(const std::string& text, int pixelSize, int minPixelSize, int width, int height, bool wrap);
  /// Drops the texts that were not asked for in the last `kKeepFrames` calls of endFrame().
  void endFrame();
  /// Drops every text held (the renderer lost its textures); fonts stay open.
  void clear();
  size_t size() const { return texts_.size(); }
  /// The longest side of any text texture held (tests, benchmarks).
  int largestSide() const;
  /// The font file in use, empty when none opened.
  const std::filesystem::path& fontFile() const { return fontFile_; }

  static constexpr int kKeepFrames = 120;
  /// A font file larger than this is not read (app fonts are a few hundred kilobytes).
  static constexpr int64_t kMaxFontBytes = 32 << 20;
  /// The most of one text laid out: pages of words, far more than a label holds.
  static constexpr size_t kMaxTextBytes = 4096;

 private:
  TTF_Font* font(int pixelSize);
  using Key = std::tuple<std::string, int, uint32_t, int, int, int>;
  struct Entry {
    TextTexture text;
    bool used = true;  // asked for during this frame
    FramesUnused unused;
  };
  SDL_Renderer* renderer_;
  std::vector<std::filesystem::path> candidates_;
  std::filesystem::path fontFile_;
  std::string fontBytes_;  // the font file's bytes, read once; the open fonts read from them
  bool searched_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> texts_;
  using FitKey = std::tuple<std::string, int, int, int, int, bool>;
  struct Fit {
    int pixelSize = 0;
    bool used = true;
    FramesUnused unused;
  };
  std::map<FitKey, Fit> fits_;
  uint64_t serials_ = 0;
};
