#pragma once
// Draws a frame with an SDL renderer (a window's, or an offscreen one): the caller writes the
// frame's draw list for this output's view (viewOf) with its text measure (the scene pass,
// drawScene in platform/draw/SceneDraw.h), and this turns the finished list into SDL calls, in
// list order, later over earlier. How each item is drawn, cheapest first:
//  - a flat quad whose edges are the output's axes: a plain copy of the texture (not blended when
//    the picture is opaque), on whole pixels when it is within a pixel of the texture's own size;
//    a solid colour is a filled rectangle (a translucent one over a software surface blended
//    there by BlendFill, SDL's pixels at a fraction of the cost);
//  - a flat quad turned in the output's plane: a rotated copy, so the picture stays smooth; a
//    sprite over a software surface drawn there straight from its pixels by TurnedBlit, SDL's
//    pixels without the turned copy SDL makes at every call;
//  - a quad seen in perspective: its grid of triangles; triangles: SDL_RenderGeometry;
//  - a composed picture (a subtree drawn as one): its layers drawn into a texture once, kept with
//    its turned form while they stay the same (ComposedLayers, CompositeCache), then drawn as a
//    picture (the part seen of one with a corner behind the eye: its triangles over that texture).
// Nothing is drawn where an opaque picture drawn later paints over it (cover culling): each item
// that surely paints a part of the output opaquely (a plain opaque picture or colour, a composed
// picture whose texture or kept turned form has opaque rectangles, platform/sdl/Coverage.h)
// covers it for the items under it. An item wholly covered is not drawn (its textures are still
// kept in use); one partly covered is drawn clipped to what is left of it, when SDL draws it
// clipped as it draws it whole, else whole (CoverCull). The pixels are those of drawing everything.
// A sprite of one colour only is drawn as that colour, whatever its size. Sprites come from the
// texture cache at the size they are seen at; texts from the text cache, which is also the
// pass's TextMeasure; video pictures are uploaded when they change, converted once there to the
// output's own pixel format (a plain copy when decoded in videoPixelOrder()), so that the scaled
// copy of every frame converts nothing.
// Partial redraw (setPartialRedraw, for outputs that keep their pixels between frames: SDL's
// software renderer over a window surface or a picture in memory): each draw keeps a short record
// of every item drawn (its texture, blend, clip, vertices and bounds) and compares the next frame's
// list with it (FrameDamage). Items that differ, come or go mark their old and new bounds as damage; only the
// damaged rectangles are cleared and drawn again, each clipped to them, and damage() tells the
// caller what to present. The pixels are those of a whole redraw: an item whose SDL drawing is not
// the same when clipped (a stretched copy, textured triangles that pair into rectangles) and that
// crosses the edge of the damage widens the damage to take it whole. When the lists do not line
// up, a picture is loaded during the frame or the damage is large, everything is drawn.
// The frame's bottom items that stay the same from frame to frame (a 3D scene's sky and ground)
// are drawn once and their pixels kept (KeptBase): damage starts from those pixels, and only the
// items over them are drawn again.
// The render path (path(), decided once from what the renderer is) says which of these pay: on
// SDL's software renderer every shortcut above is taken. On a GPU renderer (SDL's OpenGL ES 2 on a
// tablet) the list is drawn plainly, every frame whole: no partial redraw, no cover culling, no
// direct-to-surface draws (SoftwareTarget, SpanBlit), no kept turned
// forms, and sprites are loaded once at the view's scale rather than at the size they are drawn
// at; composed pictures are still drawn into render targets.
// Owns the texture and text caches of its renderer; the SDL_Renderer is the caller's.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"
#include "platform/base/Math.h"
#include "platform/base/PixelOrder.h"
#include "platform/sdl/ComposedLayers.h"
#include "platform/sdl/CoverCull.h"
#include "platform/sdl/DrawRecord.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SoftwareTarget.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
class CompositeCache;
class KeptBase;
class TextureCache;
class TextCache;
class OutputCut;
struct CachedTexture;
struct DrawComposite;
struct TurnKey;
struct TurnedPicture;

/// What one frame drew (tests, benchmarks).
struct DrawStats {
  int sprites = 0;
  int fills = 0;
  int texts = 0;
  int videos = 0;
  /// Of those, drawn as perspective grids (turned about x or y).
  int turned = 0;
  /// Triangle items (meshes, effects).
  int shapes = 0;
  /// Composed pictures drawn (their layers are not counted above), and of those, made this frame.
  int composed = 0;
  int recomposed = 0;
  /// Of those, copied from the turned form kept for them (not turned again).
  int keptTurns = 0;
  /// Items not drawn at all, wholly under opaque pictures drawn over them, and items drawn only
  /// where those leave them to be seen (counted above as drawn).
  int covered = 0;
  int cut = 0;
  /// Sprites and composed pictures turned in the plane drawn straight from their pixels (no
  /// turned copy made).
  int directTurns = 0;
  /// Items of a sprite's triangles drawn straight from its pixels (not by SDL's triangles).
  int directTriangles = 0;
};

class UiRenderer {
 public:
  /// `fontFiles`: the app font, then fallbacks (the first that opens is used). `path`: the render
  /// path to draw on; by default the renderer's own (renderPathOf).
  UiRenderer(SDL_Renderer* renderer, std::vector<std::filesystem::path> fontFiles,
             std::optional<RenderPath> path = std::nullopt);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// The view a frame of the canvas of `canvasSize` units is written for on this output: the canvas
  /// scaled to fit the output, centred.
  CanvasView viewOf(Vec2 canvasSize) const;
  /// Clears the renderer's output to black and draws `list`, written for `view` (viewOf, with
  /// textMeasure()). Does not present. The list is the caller's: nothing of it is kept past the call.
  void draw(const DrawList& list, const CanvasView& view);
  /// The same, unless the part of the frame that would be seen (from an opaque picture over the
  /// whole output on) is what the last draw drew: then nothing is drawn, the output still shows
  /// it, and false is returned. Changes under the video screen (the top bar's pulse) cost no draw.
  bool drawIfChanged(const DrawList& list, const CanvasView& view);
  /// The list has items under an opaque picture over the whole output (the menu under the video
  /// screen): what changes there is not seen.
  bool hidesItems(const DrawList& list) const;
  /// Draws a list made for this output over what it holds (after the caller's own clear), as one
  /// frame's items without the frame around them (no clear, no partial redraw).
  void render(const DrawList& list);
  /// The render path this draws on, which decides the software-only shortcuts (see the top).
  RenderPath path() const { return software_ ? RenderPath::Software : RenderPath::Gpu; }
  const DrawStats& stats() const { return stats_; }
  /// When set, every picture drawn is appended there.
  void setRecord(std::vector<DrawRecord>* out) { record_ = out; }
  /// Partial redraw (off at first): only for outputs that keep their pixels between draws, and
  /// only on the software path (elsewhere it stays off).
  void setPartialRedraw(bool on);
  /// Cover culling (on at first on the software path, never on the GPU path; off while
  /// recording, so that the record lists every picture).
  void setCoverCulling(bool on) { culling_ = on && software_; }
  /// The output lost its pixels (a new window surface, something else drew on it): the next draw
  /// draws everything.
  void redrawAll() { frame_.forget(); }
  /// The renderer lost what its render targets held (SDL_RENDER_TARGETS_RESET), or every texture
  /// (`all`: SDL_RENDER_DEVICE_RESET). What was kept there is dropped, to be made again when it is
  /// next drawn: composed pictures on the GPU path are the render targets they were drawn into.
  void texturesLost(bool all);
  /// What the last draw changed.
  const DrawDamage& damage() const { return frame_.damage(); }
  /// Partial redraws give up above this share of the output and draw everything.
  static constexpr float kMostDamage = FrameDamage::kMostDamage;
  /// Damage rectangles kept apart; more are merged into their bounding rectangle.
  static constexpr int kMostRects = FrameDamage::kMostRects;
  /// Bottom items worth keeping the pixels of (the clear and one more).
  static constexpr size_t kFewestKept = 2;
  /// The pixel format (an SDL_PixelFormatEnum) of the surface a software renderer draws into, for
  /// renderers with no window (offscreen); a window's renderer takes its window's.
  void setOutputFormat(uint32_t format) { outputFormat_ = format; }
  /// The surface a software renderer draws into (asked each time: a window's is made anew when
  /// it resizes). When set, translucent filled rectangles are blended there directly, with SDL's
  /// pixels but much faster (platform/sdl/BlendFill.h), and so are sprites turned in the plane
  /// (platform/sdl/TurnedBlit.h); not set: SDL draws them. Taken on the software path only.
  void setFillSurface(std::function<SDL_Surface*()> surface) {
    if (software_) target_.setSurface(std::move(surface));
  }
  /// The byte order of video pictures that this output takes without converting them.
  PixelOrder videoPixelOrder() const;
  TextureCache& textures() { return *textures_; }
  CompositeCache& composites() { return *composites_; }
  TextCache& texts() { return *texts_; }
  /// Lays out text runs with the text cache (the scene pass's TextMeasure for this output).
  TextMeasure& textMeasure();

 private:
  struct Picture {
    SDL_Texture* texture;
    int width, height;
    bool alpha;
    const void* composite = nullptr;  // the owner of a composed picture
    const CachedTexture* sprite = nullptr;  // a sprite's picture, and its file
    const std::filesystem::path* file = nullptr;
    const VideoPicture* video = nullptr;  // a video picture: the texture is filled only when used
    int maxSide = 0;  // a composed picture's: its turned form is kept only within it
    bool premultiplied = false;  // a composed picture kept as the render target it was drawn into
  };
  struct VideoTexture {
    SDL_Texture* texture = nullptr;
    uint64_t serial = 0;
    const void* data = nullptr;
    int width = 0, height = 0;
    uint32_t format = 0;
    bool seen = false;
  };
  class Measure;
  void findCovers(const DrawList& list, size_t first, int w, int h);
  void coverOf(const DrawList& list, const DrawItem& item, int w, int h, std::vector<DrawClip>& cover, bool& exact,
               std::vector<DrawClip>& shape);
  void drawPieces(const DrawList& list, const DrawItem& item, const ItemCover& c, const DrawClip* within);
  std::string composedKey(const DrawList& list, size_t composite);
  void drawItems(const DrawList& list, size_t first);
  void drawDamage(const DrawList& list, size_t first);
  void chooseBase(size_t first, int w, int h);
  bool restoreBase(const DrawClip& rect);
  void forgetBase();
  bool bottomLoads(size_t first, size_t count) const;
  void keepBase(size_t first);
  void keepSeen(const DrawList& list, const DrawItem& item);
  void drawList(const DrawList& list);
  size_t firstSeen(const DrawList& list) const;
  uint64_t frameSignature(const DrawList& list) const;
  void drawItem(const DrawList& list, const DrawItem& item);
  void drawQuad(const DrawList& list, const DrawItem& item, const Picture* picture, DrawColor tint,
                DrawRecord::Kind kind, const std::string* file);
  void drawTriangles(const DrawList& list, const DrawItem& item, SDL_Texture* texture, const DrawColor* uniform,
                     const CachedTexture* sprite = nullptr);
  // A sprite's picture that triangles may be drawn straight from (its file, for asking for its pixels).
  struct Direct {
    const CachedTexture* sprite = nullptr;
    const std::filesystem::path* file = nullptr;
    bool additive = false;
  };
  /// A quad's four corners in one colour as two triangles (drawGeometry).
  void drawCorners(const DrawVertex* v, SDL_Texture* tex, DrawColor tint);
  /// Triangles handed to SDL, cut to the output first when they reach past its guard band (OutputCut.h).
  /// True when SDL fills them all as triangles (drawnAsTriangles): drawn clipped, they paint what they paint whole.
  bool drawGeometry(SDL_Texture* tex, const DrawVertex* v, int count, const int* indices, int indexCount,
                    const Direct& direct);
  /// The same for triangles already within the guard band (drawn from the cut's own vertices).
  bool drawWithin(SDL_Texture* tex, const DrawVertex* v, int count, const int* indices, int indexCount,
                  const Direct& direct);
  void drawCutQuad(const DrawVertex* v, const Picture& pic, DrawColor tint, bool additive);
  void outputSize(int& w, int& h) const;
  SDL_Texture* composedPicture(const DrawList& list, const DrawItem& item);
  void drawComposite(const DrawList& list, const DrawItem& item);
  SDL_Texture* composeLayers(const DrawList& layers, const DrawComposite& c, std::vector<DrawClip>& opaque,
                             std::vector<uint32_t>& pixels);
  void drawTurned(const DrawItem& item, const Picture& pic, float x, float y, float w, float h, double angle, int flip);
  const TurnedPicture* keepTurn(const DrawItem& item, const Picture& pic, const TurnKey& key);
  SDL_Texture* turnFrom(const Picture& pic);
  void setClip(const DrawClip& clip);
  /// The video's texture, filled with its picture unless `fill` is false (drawQuad fills it when
  /// it does not stretch the picture straight from its buffer).
  SDL_Texture* videoTexture(const VideoPicture& video, bool fill = true);
  bool stretchVideoDirect(const VideoPicture& video, const SDL_FRect& dst, DrawColor tint);
  uint32_t videoFormat() const;
  void dropUnseenVideos();

  SDL_Renderer* renderer_;
  bool software_;  // the render path: the one place the software-only shortcuts are decided
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<CompositeCache> composites_;
  std::unique_ptr<TextCache> texts_;
  SoftwareTarget target_;  // the direct-to-surface draws (software path)
  ComposedLayers layers_;  // makes the composed pictures and their kept turns
  std::unique_ptr<OutputCut> cut_;
  std::unique_ptr<Measure> measure_;
  std::unique_ptr<KeptBase> base_;
  size_t baseCount_ = 0;  // this frame's items under the kept pixels (not drawn)
  size_t keepAt_ = 0;     // this frame keeps the pixels of its items before this one
  std::unordered_map<const void*, VideoTexture> videos_;
  const DrawList* list_ = nullptr;  // the frame's list while draw() draws it
  DrawClip clip_;
  bool clipSet_ = false;
  DrawStats stats_;
  std::vector<DrawRecord>* record_ = nullptr;
  uint32_t outputFormat_ = 0;
  uint64_t lastSeen_ = 0;  // seenSignature of the last frame drawn
  bool partial_ = false;
  FrameDamage frame_;  // records and damage of partial redraw
  bool exact_ = false;         // set by the drawing paths that clip exactly, for the item being drawn
  std::vector<const std::filesystem::path*> loading_;  // pictures loaded this frame, as the records found
  bool texturesLoad_ = false;  // a picture is loaded while this frame draws: everything is drawn
  bool culling_ = true;
  CoverCull covers_;  // this frame's covers, when culling
};
