#include "main/MainScript.h"

// [SECTION] Lookups that log what is missing
// [SECTION] Creation and start
// [SECTION] Panels
// [SECTION] Menu actions

#include <string>

#include "core/AssetPaths.h"
#include "media/AudioContainer.h"
#include "core/BookInfo.h"
#include "platform/Canvas.h"
#include "platform/CanvasRect.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "flashcards/FlashCard.h"
#include "main/GateContent.h"
#include "platform/LayoutRow.h"
#include "core/Loader.h"
#include "platform/Log.h"
#include "core/NumberText.h"
#include "platform/UiImage.h"
#include "platform/UiScrollbar.h"
#include "platform/UiText.h"
#include "media/VideoContainer.h"

// [SECTION] Lookups that log what is missing

namespace {

// One log line naming the method and what it lacked.
void complain(const char* method, const std::string& what) { debugLog(std::string("MainScript.") + method + ": " + what); }

// True when `thing` is there; otherwise complains.
bool have(const void* thing, const char* method, const std::string& what) {
  if (!thing) complain(method, what);
  return thing != nullptr;
}

std::string quoted(const SceneNode& n) { return "\"" + n.path() + "\""; }

// Component T on `node`, or null with a log line.
template <class T>
T* componentOn(SceneNode* node, const char* method, const char* kind) {
  if (!node) return nullptr;
  T* c = node->get<T>();
  have(c, method, quoted(*node) + " has no " + kind);
  return c;
}

// Node at `path` below `from`, or null with a log line.
SceneNode* nodeAt(SceneNode* from, const char* path, const char* method) {
  if (!from) return nullptr;
  SceneNode* n = from->find(path);
  have(n, method, quoted(*from) + " has no \"" + path + "\"");
  return n;
}

std::string restOfName(const SceneNode& target) {
  const std::string& name = target.name();
  return name.size() > 4 ? name.substr(4) : std::string();
}

}  // namespace

float MainScript::hiddenY() { return static_cast<float>(kHiddenFactor * Engine::current().screenHeight()); }

// [SECTION] Creation and start

void MainScript::awake() { BookInfo::getInstance()->xmlLoad(); }

void MainScript::start() {
  debugLog("start");
  BookInfo* book = BookInfo::getInstance();
  if (book->getActContent()) {
    // Back from a word game: the unit menu at once, no gate. The zero-duration moves of
    // clickUnitButtonAct land after this call, so they win over baseSetting's placement.
    clickUnitButtonAct(BookInfo::unitNumber);
    if (have(gateCanvas, "start", "gateCanvas is not set")) gateCanvas->node().setActive(false);
    book->setActContent(false);
    baseSetting();
    if (have(top, "start", "top is not set"))
      engine().tweens().moveLocalY(*top, top->localPosition().y - kTopRaise, 0).ease(Ease::InOutQuint);
  }
  int n = BookInfo::bookNumber;
  if (n == 0 || n == 5 || n == 6) {
    // These books have no chant video: drop its button and pull the row to the left.
    if (!have(menuContainer, "start", "menuContainer is not set")) return;
    SceneNode* chant = nodeAt(menuContainer, "menu/menu0", "start");
    if (!chant) return;
    chant->setActive(false);
    auto* row = componentOn<LayoutRow>(nodeAt(menuContainer, "menu", "start"), "start", "LayoutRow");
    if (row) row->paddingLeft = kMenuPaddingWithoutChant;
  }
}

// [SECTION] Panels

void MainScript::baseSetting() {
  debugLog("baseSetting");
  if (!have(menuContainer, "baseSetting", "menuContainer is not set")) return;
  if (!have(unitContainer, "baseSetting", "unitContainer is not set")) return;
  if (!have(top, "baseSetting", "top is not set")) return;
  menuContainer->setLocalPosition({0, -hiddenY(), 0});
  unitContainer->setLocalPosition({0, -hiddenY(), 0});
  Vec3 t = top->localPosition();
  top->setLocalPosition({t.x, t.y + kTopRaise, 0});

  if (!have(unitContent, "baseSetting", "unitContent is not set")) return;
  int book = BookInfo::bookNumber;
  for (int k = 0; k < kUnitThumbs; ++k) {
    SceneNode* button = unitContent->child(k);
    if (!have(button, "baseSetting", quoted(*unitContent) + " has " + std::to_string(unitContent->childCount()) +
                                         " unit buttons, " + std::to_string(kUnitThumbs) + " are needed"))
      return;
    SceneNode* thumb = nodeAt(button, "thumb", "baseSetting");
    auto* image = componentOn<UiImage>(thumb, "baseSetting", "UiImage");
    if (!image) return;
    debugLog("bookThumb/book" + std::to_string(book) + "img" + std::to_string(k + 1));
    image->setSprite(AssetPaths::unitThumbnail(book, k + 1));
  }
}

void MainScript::startMotion() {
  if (!have(top, "startMotion", "top is not set")) return;
  engine().tweens().moveLocalY(*top, top->localPosition().y - kTopRaise, kMoveSeconds).ease(Ease::InOutQuint);
  showUnitList("startMotion");
}

void MainScript::showUnitList(const char* method) {
  if (!have(unitContainer, method, "unitContainer is not set")) return;
  if (!have(menuContainer, method, "menuContainer is not set")) return;
  engine().tweens().moveLocalY(*unitContainer, kUnitShownY, kMoveSeconds).ease(Ease::InOutExpo);
  engine().tweens().moveLocalY(*menuContainer, -hiddenY(), kMoveSeconds).ease(Ease::InOutExpo);
}

void MainScript::clickContentsButton() {
  debugLog("clickContentsButton");
  baseSetting();
  startMotion();
  if (!have(gateCanvas, "clickContentsButton", "gateCanvas is not set")) return;
  auto* group = componentOn<FadeGroup>(&gateCanvas->node(), "clickContentsButton", "FadeGroup");
  if (!group) return;
  SceneNode* gate = &gateCanvas->node();
  engine().tweens().fade(*group, 0, kFadeSeconds).onComplete([gate] { gate->setActive(false); });
}

void MainScript::clickUnitButton(SceneNode* target) {
  debugLog("clickUnitButton");
  if (!have(target, "clickUnitButton", "no button was given")) return;
  auto i = numberAfterPrefix(target->name(), 4);
  if (!i) return complain("clickUnitButton", "button \"" + target->name() + "\" has no number after its first four characters");
  clickUnitButtonAct(*i + 1);
}

void MainScript::clickUnitButtonAct(int clickIndex) {
  BookInfo::getInstance()->setUnitNumber(clickIndex);
  int unit = BookInfo::unitNumber;
  debugLog(std::to_string(unit));
  if (!have(menuContainer, "clickUnitButtonAct", "menuContainer is not set")) return;
  // The game button shows the game it opens: block stack for odd units, rhythm game for even ones.
  auto* game = componentOn<UiImage>(nodeAt(menuContainer, "menu/menu3", "clickUnitButtonAct"), "clickUnitButtonAct", "UiImage");
  if (!game) return;
  game->setSprite(unit % 2 == 1 ? "thumb/thumb4" : "thumb/thumb4_1");
  if (!have(guideUnitTxt, "clickUnitButtonAct", "guideUnitTxt is not set")) return;
  guideUnitTxt->text = "Unit " + std::to_string(clickIndex);
  moveMenu();
}

void MainScript::moveMenu() {
  if (!have(unitContainer, "moveMenu", "unitContainer is not set")) return;
  if (!have(menuContainer, "moveMenu", "menuContainer is not set")) return;
  float d = BookInfo::actContent ? 0.0f : kMoveSeconds;
  engine().tweens().moveLocalY(*unitContainer, hiddenY(), d).ease(Ease::InOutExpo);
  engine().tweens().moveLocalY(*menuContainer, kMenuShownY, d).ease(Ease::InOutExpo);
}

void MainScript::moveUnit() {
  debugLog(std::to_string(engine().screenHeight()));
  showUnitList("moveUnit");
}

// [SECTION] Menu actions

void MainScript::clickMenuButton(SceneNode* target) {
  debugLog("clickMenuButton");
  if (!have(target, "clickMenuButton", "no button was given")) return;
  debugLog(restOfName(*target));
  auto k = numberAfterPrefix(target->name(), 4);
  if (!k) return complain("clickMenuButton", "button \"" + target->name() + "\" has no number after its first four characters");
  int book = BookInfo::bookNumber, unit = BookInfo::unitNumber;
  if (*k >= 0 && *k <= 2) {
    if (!have(videoContainer, "clickMenuButton", "videoContainer is not set")) return;
    auto* video = componentOn<VideoContainer>(videoContainer, "clickMenuButton", "VideoContainer");
    if (!video) return;
    const AssetPaths::Video kinds[] = {AssetPaths::Video::Chant, AssetPaths::Video::Story, AssetPaths::Video::Song};
    video->videoURL = AssetPaths::unitVideo(engine().mediaFolder(), book, kinds[*k], unit);
    video->startMotion();
  } else if (*k == 3) {
    BookInfo::getInstance()->setActContent(true);
    Loader::Load(unit % 2 == 1 ? Loader::Scene::Game2 : Loader::Scene::Game1);
  } else if (*k == 4) {
    if (!have(contentTarget, "clickMenuButton", "contentTarget is not set")) return;
    auto* cards = componentOn<FlashCard>(nodeAt(contentTarget, "Flashcards", "clickMenuButton"), "clickMenuButton", "FlashCard");
    if (cards) cards->startMotion();
  }
}

void MainScript::clickLogo() {
  if (!have(gateCanvas, "clickLogo", "gateCanvas is not set")) return;
  SceneNode& gate = gateCanvas->node();
  auto* content = componentOn<GateContent>(&gate, "clickLogo", "GateContent");
  if (!content) return;
  content->baseSetting();
  content->startMotion();
  auto* group = componentOn<FadeGroup>(&gate, "clickLogo", "FadeGroup");
  if (!group) return;
  engine().tweens().fade(*group, 1, kFadeSeconds);
  gate.setActive(true);
  if (!have(scrollbar, "clickLogo", "scrollbar is not set")) return;
  if (auto* bar = componentOn<UiScrollbar>(scrollbar, "clickLogo", "UiScrollbar")) bar->setValue(0);
}

void MainScript::clickTheme() {
  if (!have(videoContainer, "clickTheme", "videoContainer is not set")) return;
  auto* video = componentOn<VideoContainer>(videoContainer, "clickTheme", "VideoContainer");
  if (!video) return;
  video->videoURL = AssetPaths::themeSong(engine().mediaFolder());
  video->startMotion();
}

void MainScript::closeVideo() {
  if (!have(videoContainer, "closeVideo", "videoContainer is not set")) return;
  if (auto* video = componentOn<VideoContainer>(videoContainer, "closeVideo", "VideoContainer")) video->outVideo();
}

void MainScript::closeFlashcards() {
  if (!have(contentTarget, "closeFlashcards", "contentTarget is not set")) return;
  auto* cards = componentOn<FlashCard>(nodeAt(contentTarget, "Flashcards", "closeFlashcards"), "closeFlashcards", "FlashCard");
  if (cards) cards->outContent();
}

void MainScript::startAudioPlayer() {
  if (!have(gateContainer, "startAudioPlayer", "gateContainer is not set")) return;
  SceneNode* player = engine().instantiate("Prefabs/mp3Player", gateContainer, {0, 0, 0}, Quat{});
  if (!player) return;  // the engine has written why
  // Fill the parent: no scale, no offset, both corners on the parent's.
  player->setLocalScale({1, 1, 1});
  player->setLocalPosition({0, 0, 0});
  if (auto* rect = player->get<CanvasRect>()) rect->setOffsets({0, 0}, {0, 0});
  auto* audio = componentOn<AudioContainer>(player, "startAudioPlayer", "AudioContainer");
  if (!audio) return;
  if (!audio->baseSetting()) return;
  audio->init();
}

void MainScript::describe(ComponentTypeBuilder<MainScript>& t) {
  t.field("gateCanvas", &MainScript::gateCanvas)
      .field("contentCanvas", &MainScript::contentCanvas)
      .field("unitContainer", &MainScript::unitContainer)
      .field("unitContent", &MainScript::unitContent)
      .field("menuContainer", &MainScript::menuContainer)
      .field("videoContainer", &MainScript::videoContainer)
      .field("gateContainer", &MainScript::gateContainer)
      .field("contentTarget", &MainScript::contentTarget)
      .field("top", &MainScript::top)
      .field("guideUnitTxt", &MainScript::guideUnitTxt)
      .field("scrollbar", &MainScript::scrollbar)
      .method("clickContentsButton", &MainScript::clickContentsButton)
      .method("clickUnitButton", &MainScript::clickUnitButton)
      .method("clickMenuButton", &MainScript::clickMenuButton)
      .method("moveUnit", &MainScript::moveUnit)
      .method("clickLogo", &MainScript::clickLogo)
      .method("clickTheme", &MainScript::clickTheme)
      .method("startAudioPlayer", &MainScript::startAudioPlayer)
      .method("closeVideo", &MainScript::closeVideo)
      .method("closeFlashcards", &MainScript::closeFlashcards)
      .method("clickUnitButtonAct", &MainScript::clickUnitButtonAct);
}
