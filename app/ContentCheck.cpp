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
#include "core/NumberText.h"
#include "media/AudioContainer.h"
#include "platform/Button.h"
#include "platform/CanvasRect.h"
#include "platform/ContentFiles.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"
#include "platform/WorldText.h"
#include "platform/av/SoundClip.h"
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
/// A word's sound is said in a second or two.
constexpr double kMaxWordSoundSeconds = 30.0;

/// The labels words are written on: the scene or the node template that holds the label, and the
/// path of its UiText's node from the file's root. A new label is one row; a row whose file is
/// not in the pack is left out (the scene and template checks name missing files).
/// A label that is text on a 3D object (WorldText) is one line that fits the unit quad of its
/// `face` node instead, with the root scaled as the game scales it.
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

const AssetPaths::Video kVideoKinds[] = {AssetPaths::Video::Chant, AssetPaths::Video::Story, AssetPaths::Video::Song};

// [SECTION] The check

class ContentCheck {
 public:
  ContentCheck(const fs::path& content, int book, const std::function<void(const std::string&)>& out)
      : book_(book), out_(out) {
    EngineConfig config;
    config.contentDir = content;
    engine_ = std::make_unique<Engine>(config);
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
    scenes();
    templates();
    wordsFit(units);
    result_.units = static_cast<int>(units.size());
    return result_;
  }

 private:
  void fault(const std::string& item, const std::string& why) {
    ++result_.faults;
    out_(item + ": " + why);
  }
  // Every line the engine wrote since the last call is a fault of `item` (refusals of the
  // confined lookup, scene-file faults, missing sprites).
  void takeLog(const std::string& item) {
    const auto& lines = engine_->log().lines();
    for (size_t i = 0; i < lines.size(); ++i) fault(item, lines[i]);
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
      if (words.count() == 0) fault(path, unit + " has no words");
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
      sound(row == 0 ? AssetPaths::audioIntro(book_) : AssetPaths::audioTrack(book_, row), 0.0);
  }

  // [SECTION] Assets

  void picture(const std::string& path, const std::string& what) {
    ++result_.pictures;
    auto file = engine_->resources().locate(path, ResourceKind::Sprite);
    takeLog(path);
    if (!file) return fault(path, what + " is missing");
    if (std::string why = pictureFault(*file); !why.empty()) fault(path + ".png", why);
  }

  // `longest`: the most seconds the clip may last (0: no bound beyond the clip loader's own).
  void sound(const std::string& path, double longest) {
    ++result_.sounds;
    fs::path file;
    auto source = engine_->resources().open(path, ResourceKind::Sound, &file);
    takeLog(path);
    if (!source) return fault(path, "the sound is missing");
    std::string shown = path + file.extension().string();
    std::vector<std::string> lines;
    auto clip = SoundClip::load(std::move(source), shown, [&](const std::string& line) { lines.push_back(line); },
                                longest > 0 ? longest : SoundClip::kMaxSeconds);
    if (!clip) return fault(shown, lines.empty() ? "does not decode" : lines.front());
    if (clip->frames() == 0) fault(shown, "the sound is empty");
  }

  void word(int unit, const std::string& word) {
    ++result_.words;
    std::string item = "unit " + std::to_string(unit) + " word " + quoted(word);
    if (word.size() > kMaxWordBytes)
      return fault(item, "is longer than " + std::to_string(kMaxWordBytes) + " bytes; it is not looked up");
    if (!plainWord(word)) return fault(item, "is a path, not a word; its picture and sound are not looked up");
    std::string path = AssetPaths::wordAsset(book_, unit, word);
    picture(path, "the word's picture");
    sound(path, kMaxWordSoundSeconds);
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
    if (decoder.next(nullptr) < 0) fault(*name, lines.empty() ? "has no picture that decodes" : lines.front());
  }

  void font() {
    if (engine_->content().find("fonts/ComicNeue-Bold.otf") == ContentFiles::Found::Missing)
      fault("fonts/ComicNeue-Bold.otf", "the app's font is missing; texts fall back to a font of the system");
    takeLog("fonts/ComicNeue-Bold.otf");
  }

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
      if (root) buttons(*root, file);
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
      if (node) buttons(*node, name + ".json");
    }
  }

  // Every call a button or slider makes must reach a component on its node, and every name a
  // button speaks has its sound. An unknown kind or method the scene builder has named already,
  // as the file loaded.
  void buttons(SceneNode& node, const std::string& file) {
    auto check = [&](const std::vector<CallBinding>& calls) {
      for (const CallBinding& b : calls) {
        if (!b.target) continue;  // the scene file has said so
        std::string call = node.path() + ": call " + b.component + "." + b.method;
        if (!b.target->get(b.component)) fault(file, call + ": node \"" + b.target->path() + "\" has no " + b.component);
      }
    };
    if (auto* button = node.get<Button>()) check(button->onClick);
    if (auto* spoken = node.get<SpokenName>()) {
      std::string clip = SpokenName::clipPath(spoken->name);
      if (!engine_->resources().locate(clip, ResourceKind::Sound)) fault(file, node.path() + ": the name it speaks has no sound \"" + clip + "\"");
    }
    if (auto* slider = node.get<UiSlider>()) {
      check(slider->onPointerDown);
      check(slider->onPointerUp);
    }
    for (auto& child : node.children()) buttons(*child, file);
  }

  // [SECTION] Words fit their labels

  void wordsFit(const std::vector<std::vector<std::string>>& units) {
    Offscreen screen(16, 16, appFontFiles(engine_->content()));
    takeLog("fonts");
    if (!screen.ok()) return fault("fonts", "no text can be laid out to check the words");
    for (const WordLabel& label : kWordLabels) {
      std::string file = label.scene ? "scenes/" + std::string(label.scene) + ".json" : label.templatePath + std::string(".json");
      std::unique_ptr<SceneNode> root = labelFile(label);
      engine_->log().clear();  // faults of the file itself are named by the scene and template checks
      if (!root) continue;
      root->setLocalScale(label.rootScale);
      SceneNode* node = root->find(label.node);
      int pixels = 0, width = 0, height = 0;
      if (!labelBox(label, *root, node, pixels, width, height)) {
        fault(file, std::string("has no label \"") + label.node + "\" for words");
        continue;
      }
      for (size_t u = 0; u < units.size(); ++u)
        for (const std::string& word : units[u]) {
          if (word.empty() || !plainWord(word)) continue;  // named above
          std::string item = "unit " + std::to_string(u + 1) + " word " + quoted(word);
          std::string box = std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(pixels) + " px";
          if (label.face) {
            // Text on a 3D object is one line: the whole word must fit the face.
            auto line = screen.ui().texts().measure(word, pixels, 0);
            if (!line) fault(item, std::string("cannot be laid out on ") + label.what);
            else if (line->first > width || line->second > height)
              fault(item, std::string("does not fit ") + label.what + ": its one line is " + std::to_string(line->first) + "x" +
                              std::to_string(line->second) + " in " + box + ", so it runs over the face");
            continue;
          }
          // Lines break only between the word's parts: a part wider than the label is split.
          std::string widest = widestPart(screen.ui().texts(), word, pixels);
          auto part = screen.ui().texts().measure(widest, pixels, 0);
          auto whole = screen.ui().texts().measure(word, pixels, width);
          if (!part || !whole) fault(item, std::string("cannot be laid out on ") + label.what);
          else if (part->first > width)
            fault(item, std::string("does not fit ") + label.what + ": \"" + widest + "\" is " + std::to_string(part->first) +
                            " wide in " + box + ", so it is split");
          else if (whole->second > height)
            fault(item, std::string("does not fit ") + label.what + ": its lines are " + std::to_string(whole->second) +
                            " high in " + box + ", so it is cut");
        }
    }
  }

  // The label's font size and box in pixels: a UiText's own, in canvas units; a WorldText's line
  // height and face quad in world units, seen at 100 pixels a line. False when there is no label.
  static bool labelBox(const WordLabel& label, SceneNode& root, SceneNode* node, int& pixels, int& width, int& height) {
    if (!node) return false;
    if (!label.face) {
      auto* text = node->get<UiText>();
      if (!text) return false;
      Vec2 box = CanvasRect::sizeOf(*node);
      pixels = static_cast<int>(std::lround(text->fontSize));
      width = static_cast<int>(std::lround(box.x));
      height = static_cast<int>(std::lround(box.y));
      return true;
    }
    auto* text = node->get<WorldText>();
    SceneNode* face = root.find(label.face);
    float line = text ? text->fontSize * node->worldScale().y : 0;
    if (!text || !face || !(line > 0)) return false;
    constexpr int kLinePixels = 100;
    const float perUnit = kLinePixels / line;
    pixels = kLinePixels;
    width = static_cast<int>(std::lround(face->worldScale().x * perUnit));
    height = static_cast<int>(std::lround(face->worldScale().y * perUnit));
    return true;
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

  // The part of `word` between spaces that is widest laid out on one line.
  static std::string widestPart(TextCache& texts, const std::string& word, int pixels) {
    std::string widest;
    int most = -1;
    size_t start = 0;
    while (start <= word.size()) {
      size_t space = std::min(word.find(' ', start), word.size());
      std::string part = word.substr(start, space - start);
      auto size = part.empty() ? std::nullopt : texts.measure(part, pixels, 0);
      if (size && size->first > most) {
        most = size->first;
        widest = part;
      }
      start = space + 1;
    }
    return widest.empty() ? word : widest;
  }

  int book_;
  const std::function<void(const std::string&)>& out_;
  std::unique_ptr<Engine> engine_;
  ContentCheckResult result_;
};

}  // namespace

ContentCheckResult checkContent(const fs::path& content, int book, const std::function<void(const std::string&)>& out) {
  ContentCheck check(content, book, out);
  ContentCheckResult r = check.run();
  out(checkSummary(r));
  return r;
}

std::string checkSummary(const ContentCheckResult& r) {
  std::string counts = std::to_string(r.units) + " units, " + std::to_string(r.words) + " words, " +
                       std::to_string(r.pictures) + " pictures, " + std::to_string(r.sounds) + " sounds, " +
                       std::to_string(r.videos) + " videos, " + std::to_string(r.scenes) + " scenes, " +
                       std::to_string(r.templates) + " templates";
  if (r.faults == 0) return "bookpal check: clean (" + counts + ")";
  return "bookpal check: " + std::to_string(r.faults) + (r.faults == 1 ? " fault" : " faults") + " (" + counts + ")";
}
