/*
 * Slides the unit list, unit menu and top bar between their shown and hidden heights, and passes
 * videos, word games, flash cards and audio on to other components. A tapped unit goes from
 * clickUnitButton() through clickUnitButtonAct(), which stores it in BookInfo, to moveMenu(),
 * which swaps the list for the menu; clickMenuButton() later reads book and unit back from
 * BookInfo. awake() has to run before baseSetting() and startMotion(), which both place the top
 * bar from the height it records. The actContent flag, set before a word game is loaded, makes
 * start() reopen the unit menu.
 */
#include "main/MainScript.h"

// [SECTION] Creation and start
// [SECTION] Panels
// [SECTION] Menu actions

#include <limits>
#include <string>

#include "core/AssetPaths.h"
#include "media/AudioContainer.h"
#include "core/BookInfo.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "platform/draw/FadeGroup.h"
#include "flashcards/FlashCard.h"
#include "main/GateContent.h"
#include "platform/widgets/LayoutRow.h"
#include "core/Loader.h"
#include "platform/base/Log.h"
#include "platform/scene/Lookup.h"
#include "core/NumberText.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiScrollbar.h"
#include "platform/widgets/UiText.h"
#include "media/VideoContainer.h"


// Worked out anew on each call, so it follows the current screen height: 800 gives 960. Being
// static, it takes the engine from Engine::current(), which lets GateContent use it without a
// MainScript.
float MainScript::hiddenY() { return static_cast<float>(kHiddenFactor * Engine::current().screenHeight()); }

// [SECTION] Creation and start

void MainScript::awake() {
  BookInfo::getInstance()->xmlLoad();
  // Has to be read before baseSetting() first raises the bar; any later reading could catch it
  // raised or in mid-move. Without a top node the height stays 0.
  if (top) topShownY_ = top->localPosition().y;
}

void MainScript::start() {
  Lookup need("MainScript", "start");
  debugLog("start");
  BookInfo* book = BookInfo::getInstance();
  if (book->getActContent()) {
    // Back from a word game: the unit menu at once, no gate. The zero-duration moves of
    // clickUnitButtonAct land after this call, so they win over baseSetting's placement.
    clickUnitButtonAct(BookInfo::unitNumber);
    // A missing gate is logged but does not end the method, because the flag below must still be
    // cleared.
    if (need.field(gateCanvas, "gateCanvas")) gateCanvas->node().setActive(false);
    // Cleared only after clickUnitButtonAct(), because moveMenu() reads the flag to choose a zero
    // duration. Cleared earlier, the menu would take a second to slide in.
    book->setActContent(false);
    baseSetting();
    // baseSetting() has just raised the bar and startMotion() is not called on this path, so this
    // move brings it back to rest.
    if (need.field(top, "top")) engine().tweens().moveLocalY(*top, topShownY_, 0).ease(Ease::InOutQuint);
  }
  // Runs on both paths, so the row is also adjusted when the menu has just been reopened.
  int n = BookInfo::bookNumber;
  if (n == 0 || n == 5 || n == 6) {
    // These books have no chant video: drop its button and pull the row to the left.
    if (!need.field(menuContainer, "menuContainer")) return;
    SceneNode* chant = need.node(menuContainer, "menu/menu0");
    if (!chant) return;
    chant->setActive(false);
    auto* row = need.component<LayoutRow>(need.node(menuContainer, "menu"));
    if (row) row->paddingLeft = kMenuPaddingWithoutChant;
  }
}

// [SECTION] Panels

void MainScript::baseSetting() {
  Lookup need("MainScript", "baseSetting");
  debugLog("baseSetting");
  if (!need.field(menuContainer, "menuContainer")) return;
  if (!need.field(unitContainer, "unitContainer")) return;
  if (!need.field(top, "top")) return;
  // Written directly rather than tweened, so that a following startMotion() begins from below the
  // screen wherever the panels were.
  menuContainer->setLocalPosition({0, -hiddenY(), 0});
  unitContainer->setLocalPosition({0, -hiddenY(), 0});
  // Raised from where the bar rests, not from where it is: a second tap on the contents button
  // during the drop would otherwise stack a second raise and leave the bar out of sight.
  top->setLocalPosition({top->localPosition().x, topShownY_ + kTopRaise, 0});

  if (!need.field(unitContent, "unitContent")) return;
  int book = BookInfo::bookNumber;
  // Buttons count from 0 and pictures from 1: child 0 gets image 1 and child 11 gets image 12. A
  // failed lookup ends the loop, and the thumbnails set before it stay.
  for (int k = 0; k < kUnitThumbs; ++k) {
    SceneNode* button = unitContent->child(k);
    if (!need.check(button, "\"" + unitContent->path() + "\" has " + std::to_string(unitContent->childCount()) +
                                " unit buttons, " + std::to_string(kUnitThumbs) + " are needed"))
      return;
    SceneNode* thumb = need.node(button, "thumb");
    auto* image = need.component<UiImage>(thumb);
    if (!image) return;
    debugLog("bookThumb/book" + std::to_string(book) + "img" + std::to_string(k + 1));
    image->setSprite(AssetPaths::unitThumbnail(book, k + 1));
  }
}

void MainScript::startMotion() {
  Lookup need("MainScript", "startMotion");
  if (!need.field(top, "top")) return;
  // The target is the absolute resting height, so repeated calls end at the same place.
  engine().tweens().moveLocalY(*top, topShownY_, kMoveSeconds).ease(Ease::InOutQuint);
  showUnitList("startMotion");
}

void MainScript::showUnitList(const char* method) {
  Lookup need("MainScript", method);
  if (!need.field(unitContainer, "unitContainer")) return;
  if (!need.field(menuContainer, "menuContainer")) return;
  // The list starts from wherever it was left: below the screen after baseSetting(), above it
  // after moveMenu().
  engine().tweens().moveLocalY(*unitContainer, kUnitShownY, kMoveSeconds).ease(Ease::InOutExpo);
  engine().tweens().moveLocalY(*menuContainer, -hiddenY(), kMoveSeconds).ease(Ease::InOutExpo);
}

void MainScript::clickContentsButton() {
  Lookup need("MainScript", "clickContentsButton");
  debugLog("clickContentsButton");
  // The order matters: baseSetting() places the panels at their hidden heights and startMotion()
  // tweens away from them. Reversed, the direct placement would interfere with moves already
  // started.
  baseSetting();
  startMotion();
  if (!need.field(gateCanvas, "gateCanvas")) return;
  auto* group = need.component<FadeGroup>(&gateCanvas->node());
  if (!group) return;
  SceneNode* gate = &gateCanvas->node();
  // The gate is switched off only when the fade completes; doing it right away would make it
  // vanish without fading. The callback holds a plain pointer, so the node has to exist until
  // then.
  engine().tweens().fade(*group, 0, kFadeSeconds).onComplete([gate] { gate->setActive(false); });
}

void MainScript::clickUnitButton(SceneNode* target) {
  Lookup need("MainScript", "clickUnitButton");
  debugLog("clickUnitButton");
  if (!need.check(target, "no button was given")) return;
  // Only the part after the four-character prefix is read, so a 0 there leads to unit 1 and an 11
  // to unit 12.
  auto i = numberAfterPrefix(target->name(), kButtonPrefix);
  if (!i) return need.fail("button \"" + target->name() + "\" has no number after its first four characters");
  // The buttons count from 0 and the units from 1: the highest number has no unit after it.
  if (*i == std::numeric_limits<int>::max()) return need.fail("button \"" + target->name() + "\" has a number too large for a unit");
  clickUnitButtonAct(*i + 1);
}

void MainScript::clickUnitButtonAct(int clickIndex) {
  Lookup need("MainScript", "clickUnitButtonAct");
  // Stored before anything can fail, since clickMenuButton() and, after a word game, start() take
  // the unit from BookInfo.
  BookInfo::getInstance()->setUnitNumber(clickIndex);
  int unit = BookInfo::unitNumber;
  debugLog(std::to_string(unit));
  if (!need.field(menuContainer, "menuContainer")) return;
  // The game button shows the game it opens: block stack for odd units, rhythm game for even ones.
  auto* game = need.component<UiImage>(need.node(menuContainer, "menu/menu3"));
  if (!game) return;
  game->setSprite(unit % 2 == 1 ? "thumb/thumb4" : "thumb/thumb4_1");
  if (!need.field(guideUnitTxt, "guideUnitTxt")) return;
  guideUnitTxt->text = "Unit " + std::to_string(clickIndex);
  // Reached only once the game picture and the unit label are set; if either is missing, the list
  // stays where it is.
  moveMenu();
}

void MainScript::moveMenu() {
  Lookup need("MainScript", "moveMenu");
  if (!need.field(unitContainer, "unitContainer")) return;
  if (!need.field(menuContainer, "menuContainer")) return;
  // While start() reopens the menu the flag is still set and the duration is 0; an ordinary tap on
  // a unit gets 1 s.
  float d = BookInfo::actContent ? 0.0f : kMoveSeconds;
  // The list leaves upwards while the menu rises from below, so both travel in the same direction.
  engine().tweens().moveLocalY(*unitContainer, hiddenY(), d).ease(Ease::InOutExpo);
  engine().tweens().moveLocalY(*menuContainer, kMenuShownY, d).ease(Ease::InOutExpo);
}

// The way back from the menu to the list. It skips baseSetting(), so the list comes down from
// above and the top bar and thumbnails are left alone.
void MainScript::moveUnit() {
  debugLog(std::to_string(engine().screenHeight()));
  showUnitList("moveUnit");
}

// [SECTION] Menu actions

void MainScript::clickMenuButton(SceneNode* target) {
  Lookup need("MainScript", "clickMenuButton");
  debugLog("clickMenuButton");
  if (!need.check(target, "no button was given")) return;
  debugLog(std::string(nameAfterPrefix(target->name(), kButtonPrefix)));
  // "menu3" gives 3. Numbers outside 0 to 4 match no branch below and do nothing.
  auto k = numberAfterPrefix(target->name(), kButtonPrefix);
  if (!k) return need.fail("button \"" + target->name() + "\" has no number after its first four characters");
  int book = BookInfo::bookNumber, unit = BookInfo::unitNumber;
  // This range also keeps the index into the three-entry kinds array within bounds.
  if (*k >= 0 && *k <= 2) {
    if (!need.field(videoContainer, "videoContainer")) return;
    auto* video = need.component<VideoContainer>(videoContainer);
    if (!video) return;
    // The order has to follow the buttons: menu0 is the chant, menu1 the story, menu2 the song.
    const AssetPaths::Video kinds[] = {AssetPaths::Video::Chant, AssetPaths::Video::Story, AssetPaths::Video::Song};
    video->videoURL = AssetPaths::unitVideo(engine().mediaFolder(), book, kinds[*k], unit);
    video->startMotion();
  } else if (*k == 3) {
    // Set before the load, so that start() finds it on return and goes straight to this unit's
    // menu.
    BookInfo::getInstance()->setActContent(true);
    // The parity test must agree with the picture chosen in clickUnitButtonAct(): unit 3 opens
    // Game2, unit 4 opens Game1.
    Loader::Load(unit % 2 == 1 ? Loader::Scene::Game2 : Loader::Scene::Game1);
  } else if (*k == 4) {
    if (!need.field(contentTarget, "contentTarget")) return;
    auto* cards = need.component<FlashCard>(need.node(contentTarget, "Flashcards"));
    if (cards) cards->startMotion();
  }
}

void MainScript::clickLogo() {
  Lookup need("MainScript", "clickLogo");
  if (!need.field(gateCanvas, "gateCanvas")) return;
  SceneNode& gate = gateCanvas->node();
  auto* content = need.component<GateContent>(&gate);
  if (!content) return;
  // Repeats what awake() and start() do at creation, so the entrance plays again from the hidden
  // pose.
  content->baseSetting();
  content->startMotion();
  auto* group = need.component<FadeGroup>(&gate);
  if (!group) return;
  engine().tweens().fade(*group, 1, kFadeSeconds);
  // clickContentsButton() leaves the gate both transparent and inactive, so the fade alone would
  // not bring it back.
  gate.setActive(true);
  // Done last, so a missing scrollbar does not keep the gate from returning.
  if (!need.field(scrollbar, "scrollbar")) return;
  if (auto* bar = need.component<UiScrollbar>(scrollbar)) bar->setValue(0);
}

void MainScript::clickTheme() {
  Lookup need("MainScript", "clickTheme");
  if (!need.field(videoContainer, "videoContainer")) return;
  auto* video = need.component<VideoContainer>(videoContainer);
  if (!video) return;
  // Uses the same container as the unit videos, but the address depends on neither book nor unit.
  video->videoURL = AssetPaths::themeSong(engine().mediaFolder());
  video->startMotion();
}

void MainScript::closeVideo() {
  Lookup need("MainScript", "closeVideo");
  if (!need.field(videoContainer, "videoContainer")) return;
  // Serves both clickMenuButton() and clickTheme(), which open their videos in this one container.
  if (auto* video = need.component<VideoContainer>(videoContainer)) video->outVideo();
}

void MainScript::closeFlashcards() {
  Lookup need("MainScript", "closeFlashcards");
  if (!need.field(contentTarget, "contentTarget")) return;
  auto* cards = need.component<FlashCard>(need.node(contentTarget, "Flashcards"));
  if (cards) cards->outContent();
}

void MainScript::startAudioPlayer() {
  Lookup need("MainScript", "startAudioPlayer");
  if (!need.field(gateContainer, "gateContainer")) return;
  // Each call makes a new player under gateContainer, and no pointer to it is kept in this class.
  SceneNode* player = engine().instantiate("Prefabs/mp3Player", gateContainer, {0, 0, 0}, Quat{});
  if (!player) return;  // the engine has written why
  // Fill the parent: no scale, no offset, both corners on the parent's.
  player->setLocalScale({1, 1, 1});
  player->setLocalPosition({0, 0, 0});
  if (auto* rect = player->get<CanvasRect>()) rect->setOffsets({0, 0}, {0, 0});
  auto* audio = need.component<AudioContainer>(player);
  // A panel that cannot open goes at once: a hidden one left behind would pile up with every tap.
  if (!audio || !audio->baseSetting()) return player->destroy();
  // Called only after baseSetting() has returned true.
  audio->init();
}

void MainScript::describe(ComponentTypeBuilder<MainScript>& t) {
  // baseSetting(), startMotion() and moveMenu() are not registered here, so they can't be reached
  // by name.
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
