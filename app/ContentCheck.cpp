#include "app/ContentCheck.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppComponents.h"
#include "app/AppRun.h"
#include "blockstack/BlockStackGameView.h"
#include "core/AssetPaths.h"
#include "core/BookInfo.h"
#include "core/Loader.h"
#include "core/NumberText.h"
#include "media/AudioContainer.h"
#include "rhythm/RhythmTouchGameView.h"
#include "platform/widgets/Button.h"
#include "platform/scene/CanvasRect.h"
#include "platform/io/ContentFiles.h"
#include "platform/scene/Engine.h"
#include "platform/draw/LabelFit.h"
#include "platform/effects/PlatformComponents.h"
#include "platform/io/ResourceStore.h"
#include "platform/scene/SceneFile.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiSlider.h"
#include "platform/widgets/UiText.h"
#include "platform/widgets/VideoSurface.h"
#include "platform/effects/WorldText.h"
#include "platform/av/SoundClip.h"
#include "platform/av/SoundProbe.h"
#include "platform/av/VideoDecoder.h"
#include "platform/media/SpokenName.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/PictureProbe.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiRenderer.h"

namespace fs = std::filesystem;

namespace {

// [SECTION] Bounds and tables

/// The main screen always shows this many units (thumbnails, videos).
constexpr int kUnitsShown = 12;
/// A word is a few letters; a longer one is named and not laid out or looked up.
constexpr size_t kMaxWordBytes = 64;
/// Near misses named beside a missing file.
constexpr size_t kMaxNearMisses = 3;

/// The labels words are written on: the scene or the node template that holds the label, and the
/// path of its UiText's node from the file's root. A new label is one row; a row whose file is
/// not in the pack is left out (the scene and template checks name missing files).
/// A label that is text on a 3D object (WorldText) is one line that fits its own fit box, or
/// without one the unit quad of its `face` node, with the root scaled as the game scales it.
struct WordLabel {
  const char* what;
  const char* scene;         ///< a scene name, or null
  const char* templatePath;  ///< a node template, when `scene` is null
  const char* node;
  const char* face = nullptr;  ///< WorldText labels: the quad the word is written on
  Vec3 rootScale{1, 1, 1};
};
constexpr WordLabel kWordLabels[] = {
    {"the flash card's back", nullptr, "Prefabs/CardItem", "back/Text"},
    {"the rhythm game's buttons", "Game1", nullptr, "Canvas/gameView/buttonContainer/btn0/Text"},
    {"the word cube's face", nullptr, "Prefabs/Cube", "txt", "plate", BlockStackGameView::kCubeScale},
};

/// The calls of the buttons a child answers a game with.
struct AnswerCall {
  const char* component;
  const char* method;
};
constexpr AnswerCall kAnswerCalls[] = {{"RhythmTouchGameView", "clickWord"}};

const AssetPaths::Video kVideoKinds[] = {AssetPaths::Video::Chant, AssetPaths::Video::Story, AssetPaths::Video::Song};

// [SECTION] The check

class ContentCheck {
 public:
  ContentCheck(const fs::path& content, int book, const std::function<void(const std::string&)>& out)
      : book_(book), out_(out) {
    EngineConfig config;
    config.contentDir = content;
    engine_ = std::make_unique<Engine>(config);
    installPlatform(*engine_);
    registerAppComponents(engine_->registry());
  }
  ~ContentCheck() { engine_.reset(); }

  ContentCheckResult run() {
    std::vector<std::vector<std::string>> units = contentFile();
    for (int k = 1; k <= kUnitsShown; ++k) picture(AssetPaths::unitThumbnail(book_, k), "the thumbnail of unit " + std::to_string(k));
    for (const std::string& path : {AssetPaths::bookCover(book_), AssetPaths::topLogo(book_), AssetPaths::disc(book_)})
      picture(path, "a picture of the book");
    for (size_t u = 0; u < units.size(); ++u)
      for (const std::string& word : units[u]) this->word(static_cast<int>(u) + 1, word);
    for (int unit = 1; unit <= kUnitsShown; ++unit)
      for (AssetPaths::Video kind : kVideoKinds) video(AssetPaths::unitVideo(engine_->mediaFolder(), book_, kind, unit));
    video(AssetPaths::themeSong(engine_->mediaFolder()));
    font();
    templates();
    scenes();
    wordsFit(units);
    result_.units = static_cast<int>(units.size());
    return result_;
  }

 private:
  void fault(const std::string& item, const std::string& why) {
    ++result_.faults;
    out_(item + ": " + why);
  }
  // What the app shows the child in a poorer form than the author meant (a game that does not
  // start, a word drawn below the least size): listed, but the pack may ship.
  void warn(const std::string& item, const std::string& why) {
    ++result_.warnings;
    out_("warning: " + item + ": " + why);
  }
  // Every line the engine wrote since the last call is a fault of `item` (refusals of the
  // confined lookup, scene-file faults, missing sprites). A file refused for leading out of the
  // pack is nearly always a link, as a copy made with `cp -a` keeps them.
  void takeLog(const std::string& item) {
    const auto& lines = engine_->log().lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      bool link = lines[i].find("leads out of") != std::string::npos;
      fault(item, lines[i] + (link ? " (links are refused: copy the file itself into the pack, e.g. with cp -L)" : ""));
    }
    engine_->log().clear();
  }
  /// A word short enough and no path: one that is looked up and laid out.
  static bool plainWord(const std::string& word) {
    return word.size() <= kMaxWordBytes && ContentFiles::isSafeName(word) && word.find('/') == std::string::npos;
  }
  static std::string quoted(const std::string& text) {
    if (text.size() <= kMaxWordBytes) return "\"" + text + "\"";
    return "\"" + text.substr(0, kMaxWordBytes) + "...\" (" + std::to_string(text.size()) + " bytes)";
  }

  // [SECTION] Content file

  std::vector<std::vector<std::string>> contentFile() {
    std::vector<std::vector<std::string>> units;
    std::string path = AssetPaths::contentFile(book_);
    auto text = engine_->resources().loadText(path);
    takeLog(path);
    if (!text) {
      fault(path, "the content file is missing");
      return units;
    }
    XmlDocument doc;
    std::string error;
    if (!doc.loadXml(*text, &error)) {
      fault(path, "the content file is not well-formed XML (" + error + ")");
      return units;
    }
    XmlNodeList unitList = doc.selectNodes("data/unit");
    if (unitList.count() < kUnitsShown)
      fault(path, "has " + std::to_string(unitList.count()) + " units; the main screen shows " + std::to_string(kUnitsShown));
    for (int u = 0; u < unitList.count(); ++u) {
      XmlNodeList words = unitList.item(u).selectNodes("word");
      std::string unit = "unit " + std::to_string(u + 1);
      gameWords(path, u + 1, words.count());
      if (words.count() > BookInfo::kMaxWords)
        fault(path, unit + " has " + std::to_string(words.count()) + " words; the cards and games take the first " +
                        std::to_string(BookInfo::kMaxWords));
      std::vector<std::string> list;
      for (int i = 0; i < std::min(words.count(), BookInfo::kMaxWords); ++i) list.push_back(words.item(i).innerText());
      units.push_back(std::move(list));
    }
    audio(path, doc.selectNodes("data/audio"));
    return units;
  }

  // Odd units play the block stack, even ones the rhythm game (MainScript): each needs words.
  void gameWords(const std::string& path, int unit, int count) {
    std::string name = "unit " + std::to_string(unit);
    if (unit % 2 == 1 && count == 0) warn(path, name + " has no words: its cards are empty and the block stack shows no cube");
    if (unit % 2 == 0 && count < RhythmTouchGameView::kWordsInPlay)
      warn(path, name + " has " + std::to_string(count) + (count == 1 ? " word" : " words") + ": the rhythm game needs " +
                     std::to_string(RhythmTouchGameView::kWordsInPlay) + " and plays nothing");
  }

  void audio(const std::string& path, const XmlNodeList& list) {
    if (list.empty()) {
      fault(path, "has no audio element (the audio player shows no rows)");
      return;
    }
    std::string text = list.item(0).innerText();
    std::optional<int> count = parseDecimalInt(text);
    if (!count || *count < 1) {
      fault(path, "the audio count " + quoted(text) + " is not a number of rows");
      return;
    }
    if (*count > AudioContainer::kMaxRows)
      fault(path, "the audio count " + std::to_string(*count) + " is more than the player's " + std::to_string(AudioContainer::kMaxRows) + " rows");
    for (int row = 0; row < std::min(*count, AudioContainer::kMaxRows); ++row)
      sound(row == 0 ? AssetPaths::audioIntro(book_) : AssetPaths::audioTrack(book_, row), "the audio track");
  }

  // [SECTION] Assets

  void picture(const std::string& path, const std::string& what) {
    ++result_.pictures;
    auto file = engine_->resources().locate(path, ResourceKind::Sprite);
    bool refused = !engine_->log().lines().empty();
    takeLog(path);
    if (!file) return refused ? void() : missing(path, what, ResourceKind::Sprite);
    if (std::string why = pictureFault(*file); !why.empty()) fault(path + ".png", why);
  }

  // The clip bound is the app's own (SoundClip::kMaxSeconds): what the check passes, the app plays.
  void sound(const std::string& path, const std::string& what) {
    ++result_.sounds;
    fs::path file;
    auto source = engine_->resources().open(path, ResourceKind::Sound, &file);
    bool refused = !engine_->log().lines().empty();
    takeLog(path);
    if (!source) return refused ? void() : missing(path, what, ResourceKind::Sound);
    std::string shown = path + file.extension().string();
    if (std::string why = soundCutShort(*source); !why.empty()) return fault(shown, why);
    source->seek(0);
    std::vector<std::string> lines;
    auto clip = SoundClip::load(std::move(source), shown, [&](const std::string& line) { lines.push_back(line); });
    if (!clip) return fault(shown, lines.empty() ? "does not decode" : lines.front());
    if (clip->frames() == 0) fault(shown, "the sound is empty");
  }

  // A missing picture or sound: the file looked for, the formats taken, and the files beside it
  // that an author most likely meant ("Eight.png" for "eight", "nine.mp3").
  void missing(const std::string& path, const std::string& what, ResourceKind kind) {
    const std::vector<std::string>& endings = ResourceStore::extensionsOf(kind);
    std::string lookedFor = path + endings.front();
    for (size_t i = 1; i < endings.size(); ++i) lookedFor += (i + 1 == endings.size() ? " or " : ", ") + path + endings[i];
    std::string formats = kind == ResourceKind::Sprite ? "pictures are PNG files (.png)" : "sounds are Ogg Vorbis (.ogg) or WAV (.wav) files";
    std::string why = what + " is missing: looked for " + lookedFor + "; " + formats;
    std::vector<std::string> near = nearMisses(path);
    for (size_t i = 0; i < near.size(); ++i) why += (i == 0 ? "; beside it: " : ", ") + near[i];
    if (!near.empty()) why += " (a file is found by the word as written and one of the endings above)";
    fault(path, why);
  }

  // Files in the folder of `path` whose name without its ending is the asset's name in any case.
  std::vector<std::string> nearMisses(const std::string& path) const {
    fs::path wanted = engine_->resources().root() / path;
    std::string stem = lower(wanted.filename().string());
    std::vector<std::string> near;
    std::error_code ec;
    for (auto it = fs::directory_iterator(wanted.parent_path(), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (lower(it->path().stem().string()) != stem || otherAsset(it->path(), wanted.filename().string())) continue;
      near.push_back("\"" + name + "\"");
    }
    std::sort(near.begin(), near.end());
    if (near.size() > kMaxNearMisses) near.resize(kMaxNearMisses);
    return near;
  }
  // The same name with an ending of another kind: the word's picture beside its sound.
  static bool otherAsset(const fs::path& file, const std::string& name) {
    if (file.stem().string() != name) return false;
    for (ResourceKind kind : {ResourceKind::Sprite, ResourceKind::Sound, ResourceKind::Text, ResourceKind::Template}) {
      const std::vector<std::string>& endings = ResourceStore::extensionsOf(kind);
      if (std::find(endings.begin(), endings.end(), file.extension().string()) != endings.end()) return true;
    }
    return false;
  }
  static std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
  }

  void word(int unit, const std::string& word) {
    ++result_.words;
    std::string item = "unit " + std::to_string(unit) + " word " + quoted(word);
    if (word.size() > kMaxWordBytes)
      return fault(item, "is longer than " + std::to_string(kMaxWordBytes) + " bytes; it is not looked up");
    if (!plainWord(word)) return fault(item, "is a path, not a word; its picture and sound are not looked up");
    std::string path = AssetPaths::wordAsset(book_, unit, word);
    picture(path, "the word's picture");
    sound(path, "the word's sound");
  }

  void video(const std::string& url) {
    ++result_.videos;
    const ContentFiles& files = engine_->content();
    std::optional<std::string> name = files.nameOf(url);
    if (!name) return fault(url, "is not in the content folder");
    ContentFiles::Found found = files.find(*name);
    takeLog(*name);  // a refusal
    if (found == ContentFiles::Found::Missing) return fault(*name, "the video is missing");
    auto source = found == ContentFiles::Found::Yes ? files.open(*name) : nullptr;
    takeLog(*name);
    if (!source) return;
    std::vector<std::string> lines;
    VideoDecoder decoder([&](const std::string& line) { lines.push_back(line); });
    if (!decoder.open(std::move(source), *name)) return fault(*name, lines.empty() ? "does not decode" : lines.front());
    const VideoInfo& info = decoder.info();
    if (!(info.frameRate > 0) || info.frameCount <= 0) return fault(*name, "has no duration");
    if (decoder.next(nullptr) < 0) return fault(*name, lines.empty() ? "has no picture that decodes" : lines.front());
    // A file cut short after its index opens and plays, then stops early: its last pictures
    // (the frame or two of slack the player allows aside) must be there.
    const int64_t last = std::max<int64_t>(0, info.frameCount - 3);
    if (!decoder.seek(last) || decoder.next(nullptr) < 0 || !lines.empty()) fault(*name, picturesEnd(*name, info, last));
  }

  // Where the pictures of a video that fails at its end stop. A seek past the pictures there are
  // reads nothing, so its line names the frames read before the seek: the file is read again in
  // order from its start, as the player plays it, and the player's own line says where it ends.
  std::string picturesEnd(const std::string& name, const VideoInfo& info, int64_t last) {
    std::vector<std::string> lines;
    VideoDecoder decoder([&](const std::string& line) { lines.push_back(line); });
    int64_t reached = -1;
    if (decoder.open(engine_->content().open(name), name)) {
      for (int64_t n = 0; lines.empty() && n <= info.frameCount + 2; ++n) {
        int64_t index = decoder.next(nullptr);
        if (index < 0) break;
        reached = index;
      }
    }
    if (!lines.empty()) return lines.front();
    if (reached >= last) return "it plays to its end but does not seek to frame " + std::to_string(last + 1) + " of " + std::to_string(info.frameCount);
    return "its pictures end before frame " + std::to_string(last + 1) + " of " + std::to_string(info.frameCount);
  }

  void font() {
    if (engine_->content().find(kFont) == ContentFiles::Found::Missing)
      fault(kFont, "the app's font is missing; texts fall back to a font of the system");
    takeLog(kFont);
  }
  static constexpr const char* kFont = "fonts/ComicNeue-Bold.otf";

  // [SECTION] Scenes, templates and their buttons

  void scenes() {
    for (const std::string& name : engine_->config().buildScenes) {
      ++result_.scenes;
      std::string file = "scenes/" + name + ".json";
      auto text = engine_->content().readAll(file);
      takeLog(file);
      if (!text) {
        fault(file, "the scene file is missing or unreadable");
        continue;
      }
      std::unique_ptr<SceneNode> root = buildSceneFile(*engine_, *text, name);
      takeLog(file);
      // The scenes a child reaches speak their buttons' names; the showcases are for us.
      if (root) buttons(*root, file, Loader::sceneNamed(name).has_value());
    }
  }

  void templates() {
    const fs::path& root = engine_->resources().root();
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
      std::string name = it->path().lexically_relative(root).replace_extension().generic_string();
      if (ContentFiles::isSafeName(name)) names.push_back(name);
      else fault(it->path().lexically_relative(root).generic_string(), "a template name the store cannot look up");
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      ++result_.templates;
      std::unique_ptr<SceneNode> node;
      if (const void* doc = engine_->templateJson(name)) node = buildTemplate(*engine_, doc, name);
      takeLog(name + ".json");
      if (node) buttons(*node, name + ".json", true);
    }
  }

  // Every call a button or slider makes must reach a component on its node, and every name a
  // button speaks has its sound; a picture button should speak one (`named`). An unknown kind or
  // method the scene builder has named already, as the file loaded.
  void buttons(SceneNode& node, const std::string& file, bool named) {
    auto check = [&](const std::vector<CallBinding>& calls) {
      for (const CallBinding& b : calls) {
        if (!b.target) continue;  // the scene file has said so
        std::string call = node.path() + ": call " + b.component + "." + b.method;
        if (!b.target->get(b.component)) fault(file, call + ": node \"" + b.target->path() + "\" has no " + b.component);
      }
    };
    if (auto* button = node.get<Button>()) {
      check(button->onClick);
      if (named) spokenName(node, *button, file);
    }
    if (auto* spoken = node.get<SpokenName>()) {
      std::string clip = SpokenName::clipPath(spoken->name);
      if (!engine_->resources().locate(clip, ResourceKind::Sound)) fault(file, node.path() + ": the name it speaks has no sound \"" + clip + "\"");
    }
    if (auto* slider = node.get<UiSlider>()) {
      check(slider->onPointerDown);
      check(slider->onPointerUp);
    }
    for (auto& child : node.children()) buttons(*child, file, named);
  }

  // A child who cannot read holds a picture button to hear what it does. Not asked of a button
  // that writes its own word, of a playing video (a tap shows its controls), nor of an answer,
  // whose picture the child is to find unaided.
  void spokenName(SceneNode& node, const Button& button, const std::string& file) {
    if (node.get<SpokenName>() || !node.get<UiImage>() || node.get<VideoSurface>()) return;
    for (const auto& child : node.children())
      if (child->get<UiText>()) return;
    for (const CallBinding& b : button.onClick)
      for (const AnswerCall& answer : kAnswerCalls)
        if (b.component == answer.component && b.method == answer.method) return;
    // A template's button is named once, not again in every scene made with the template.
    std::string path = node.path();
    for (const std::string& shown : unnamedInTemplates_)
      if (path.ends_with("/" + shown)) return;
    if (!file.starts_with("scenes/")) unnamedInTemplates_.push_back(rootOf(node).name() + "/" + path);
    warn(file, path + ": a picture button without a spoken name (SpokenName): held, it says nothing");
  }
  static const SceneNode& rootOf(const SceneNode& node) {
    const SceneNode* n = &node;
    while (n->parent()) n = n->parent();
    return *n;
  }

  // [SECTION] Words fit their labels

  void wordsFit(const std::vector<std::vector<std::string>>& units) {
    std::vector<fs::path> fonts = appFontFiles(engine_->content());
    Offscreen screen(16, 16, fonts);
    takeLog("fonts");
    if (!screen.ok()) return fault("fonts", "no text can be laid out to check the words");
    TextCache& texts = screen.ui().texts();
    MeasureText measure = [&texts](std::string_view text, int pixels, int wrap) { return texts.measure(text, pixels, wrap); };
    // The app's font is the first to try when it is in the pack; the app draws with a fallback
    // when it does not open.
    measure("a", 16, 0);
    if (engine_->content().find(kFont) == ContentFiles::Found::Yes && texts.fontFile() != fonts.front())
      fault(kFont, "the font does not open; texts fall back to " + (texts.fontFile().empty() ? std::string("no font at all") : texts.fontFile().string()));
    engine_->log().clear();
    for (const WordLabel& label : kWordLabels) {
      std::string file = label.scene ? "scenes/" + std::string(label.scene) + ".json" : label.templatePath + std::string(".json");
      std::unique_ptr<SceneNode> root = labelFile(label);
      engine_->log().clear();  // faults of the file itself are named by the scene and template checks
      if (!root) continue;
      root->setLocalScale(label.rootScale);
      std::optional<Label> box = labelBox(label, *root, root->find(label.node));
      if (!box) {
        fault(file, std::string("has no label \"") + label.node + "\" for words");
        continue;
      }
      for (size_t u = 0; u < units.size(); ++u)
        for (const std::string& word : units[u])
          if (!word.empty() && plainWord(word)) wordFits(label, *box, "unit " + std::to_string(u + 1) + " word " + quoted(word), word, measure);
    }
  }

  // A label as the app lays it out: its size and the least it shrinks to, in pixels, and its box.
  struct Label {
    int pixels = 0;
    int floor = 0;
    LabelBox box;
  };

  // The word laid out as the label does; a warning when it does not fit even at the least size.
  void wordFits(const WordLabel& label, const Label& l, const std::string& item, const std::string& word, const MeasureText& measure) {
    LabelFit fit = fitLabel(word, l.pixels, l.floor, l.box, measure);
    if (fit.fits) return;
    std::string box = std::to_string(l.box.width) + "x" + std::to_string(l.box.height) + " at " + std::to_string(fit.pixelSize) +
                      " px" + (fit.pixelSize < l.pixels ? " (the least it shrinks to from " + std::to_string(l.pixels) + ")" : "");
    std::string why = std::string("does not fit ") + label.what + ": ";
    auto size = [](const std::pair<int, int>& s) { return std::to_string(s.first) + "x" + std::to_string(s.second); };
    if (!l.box.wrap) {
      auto line = measure(word, fit.pixelSize, 0);
      if (!line) return warn(item, std::string("cannot be laid out on ") + label.what);
      return warn(item, why + "its one line is " + size(*line) + " in " + box + ", so it runs over the face");
    }
    std::string widest(widestWord(word, fit.pixelSize, measure));
    auto part = measure(widest, fit.pixelSize, 0);
    auto whole = measure(word, fit.pixelSize, l.box.width);
    if (!part || !whole) return warn(item, std::string("cannot be laid out on ") + label.what);
    if (part->first > l.box.width)
      return warn(item, why + "\"" + widest + "\" is " + std::to_string(part->first) + " wide in " + box + ", so it is split");
    warn(item, why + "its lines are " + std::to_string(whole->second) + " high in " + box + ", so it is cut");
  }

  // The label's font size and box in pixels: a UiText's own, in canvas units; a WorldText's line
  // height and fit box (else its face quad) seen at 100 pixels a line. Nothing when there is no label.
  static std::optional<Label> labelBox(const WordLabel& label, SceneNode& root, SceneNode* node) {
    if (!node) return std::nullopt;
    if (!label.face) {
      auto* text = node->get<UiText>();
      if (!text) return std::nullopt;
      Vec2 size = CanvasRect::sizeOf(*node);
      Label l;
      l.pixels = static_cast<int>(std::lround(text->fontSize));
      l.floor = text->shrinkToFit ? labelFloorSize(l.pixels) : l.pixels;
      l.box = {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), true};
      return l;
    }
    auto* text = node->get<WorldText>();
    if (!text || !(text->fontSize > 0)) return std::nullopt;
    constexpr int kLinePixels = 100;
    Label l;
    l.pixels = kLinePixels;
    if (text->fitWidth > 0) {
      // The fit box is in the text's own units, as the app draws it.
      const float perUnit = kLinePixels / text->fontSize;
      l.floor = labelFloorSize(kLinePixels);
      l.box = {static_cast<int>(std::lround(text->fitWidth * perUnit)),
               text->fitHeight > 0 ? static_cast<int>(std::lround(text->fitHeight * perUnit)) : 0, false};
      return l;
    }
    SceneNode* face = root.find(label.face);
    float line = text->fontSize * node->worldScale().y;
    if (!face || !(line > 0)) return std::nullopt;
    const float perUnit = kLinePixels / line;
    l.floor = kLinePixels;
    l.box = {static_cast<int>(std::lround(face->worldScale().x * perUnit)), static_cast<int>(std::lround(face->worldScale().y * perUnit)), false};
    return l;
  }

  // The scene or template a label row names, built but not started; null when it is not there.
  std::unique_ptr<SceneNode> labelFile(const WordLabel& label) {
    if (label.scene) {
      std::string file = "scenes/" + std::string(label.scene) + ".json";
      if (engine_->content().find(file) != ContentFiles::Found::Yes) return nullptr;
      auto text = engine_->content().readAll(file);
      return text ? buildSceneFile(*engine_, *text, label.scene) : nullptr;
    }
    const void* doc = engine_->templateJson(label.templatePath);
    return doc ? buildTemplate(*engine_, doc, label.templatePath) : nullptr;
  }

  int book_;
  const std::function<void(const std::string&)>& out_;
  std::unique_ptr<Engine> engine_;
  ContentCheckResult result_;
  std::vector<std::string> unnamedInTemplates_;  ///< "Flashcards/soundBtn": template root, then path
};

}  // namespace

ContentCheckResult checkContent(const fs::path& content, int book, const std::function<void(const std::string&)>& out) {
  ContentCheck check(content, book, out);
  ContentCheckResult r = check.run();
  out(checkSummary(r));
  return r;
}

std::string checkSummary(const ContentCheckResult& r) {
  std::string warnings = r.warnings == 0 ? "" : ", " + std::to_string(r.warnings) + (r.warnings == 1 ? " warning" : " warnings");
  std::string counts = std::to_string(r.units) + " units, " + std::to_string(r.words) + " words, " +
                       std::to_string(r.pictures) + " pictures, " + std::to_string(r.sounds) + " sounds, " +
                       std::to_string(r.videos) + " videos, " + std::to_string(r.scenes) + " scenes, " +
                       std::to_string(r.templates) + " templates";
  if (r.faults == 0) return "bookpal check: clean" + warnings + " (" + counts + ")";
  return "bookpal check: " + std::to_string(r.faults) + (r.faults == 1 ? " fault" : " faults") + warnings + " (" + counts + ")";
}
