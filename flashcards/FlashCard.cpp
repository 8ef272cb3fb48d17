#include "flashcards/FlashCard.h"

// [SECTION] Start, opening and closing
// [SECTION] The current card and the arrows
// [SECTION] Flipping and the word's sound

#include <string>

#include "core/AssetPaths.h"
#include "core/BookInfo.h"
#include "flashcards/Card.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/Engine.h"
#include "core/Loader.h"
#include "platform/base/Log.h"
#include "platform/scene/Lookup.h"
#include "platform/media/SoundSource.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"


namespace {

void playIfSet(SoundSource* source) {
  if (source) source->play();
}

}  // namespace

SceneNode* FlashCard::cardAt(int i) const {
  if (!container) return nullptr;
  std::string name = "card" + std::to_string(i);
  for (auto& c : container->children())
    if (c->name() == name && !c->destroyed()) return c.get();
  return nullptr;
}

SceneNode* FlashCard::dotAt(int i) const {
  if (!circleContainer || i < 0) return nullptr;
  // Dots of a deck closed in this frame are still children until the frame ends.
  for (auto& c : circleContainer->children())
    if (!c->destroyed() && i-- == 0) return c.get();
  return nullptr;
}

// [SECTION] Start, opening and closing

void FlashCard::start() {
  Lookup need("FlashCard", "start");
  if (need.field(cardContainer, "cardContainer")) {
    if (auto* rect = need.component<CanvasRect>(cardContainer)) cardContainerRectHeight = rect->height();
  }
  node().setLocalScale({0, 0, 0});
  if (need.field(rotateBtn, "rotateBtn")) engine().tweens().scale(*rotateBtn, 0, 0);
}

void FlashCard::startMotion() {
  Lookup need("FlashCard", "startMotion");
  // A second tap on the menu's button lands while the deck still grows in: a second row of
  // cards and dots would lie under the first. The deck opens again only after outContent.
  if (opened_) return need.fail("the deck is open already");
  const int book = BookInfo::bookNumber, unit = BookInfo::unitNumber;
  unitnodes = BookInfo::unitnodes;
  if (!unitnodes) {
    need.fail("no content file is loaded");
    return;
  }
  XmlNode unitNode = BookInfo::unitOf(*unitnodes, unit);
  if (!unitNode) {
    need.fail("the content file has no unit " + std::to_string(unit));
    return;
  }
  if (!need.field(container, "container")) return;
  if (!need.field(circleContainer, "circleContainer")) return;
  opened_ = true;
  currentNodes = unitNode.selectNodes("word");
  itemTotal = BookInfo::boundWordCount(currentNodes.count(), unit, "FlashCard.startMotion");
  Engine& e = engine();

  for (int i = 0; i < itemTotal; ++i) {
    SceneNode* card = e.instantiate("Prefabs/CardItem", container);
    if (!card) return;
    card->setName("card" + std::to_string(i));
    card->setLocalScale({1, 1, 1});
    card->setSiblingIndex(0);  // card 0 ends last, over all the others
    card->setLocalPosition({gapW / itemTotal * i - gapW * 0.5f + kRowShiftX, -kRowDropY - cardContainerRectHeight * 0.5f, 0});

    SceneNode* dot = e.instantiate("Prefabs/CirItem", circleContainer);
    if (!dot) return;
    dot->setName("cir" + std::to_string(i));
    dot->setLocalPosition({kDotSpacing * i, 0, 0});
    dot->setLocalScale({kDotRestScale, kDotRestScale, 1});

    const std::string word = currentNodes.item(i).innerText();
    auto* text = need.componentAt<UiText>(card, "back/Text");
    if (!text) return;
    text->text = word;
    debugLog("book" + std::to_string(book) + "/u" + std::to_string(unit) + word);
    auto* picture = need.componentAt<UiImage>(card, "front/edge/imgTarget");
    if (!picture) return;
    picture->setSprite(AssetPaths::wordAsset(book, unit, word));

    // The tilt is a rotation in the scene; the deck keeps the local quaternion it gives.
    card->setRotation(quatFromEuler({0, 0, e.random().range(-kMaxTilt, kMaxTilt)}));
    auto* home = need.component<Card>(card);
    if (!home) return;
    home->oriPos = card->localPosition();
    Quat q = card->localRotation();
    home->oriRotate = {q.x, q.y, q.z};
  }

  // The zero-duration tween lands under the longer one made after it, so the deck simply grows.
  e.tweens().scale(node(), 0.5f, 0).delay(kActCircleDelay);
  e.tweens().scale(node(), 1, kOpenSeconds).ease(Ease::OutQuint);
  invoke("actCircle", kActCircleDelay);
  playIfSet(cardAudio);
  arrowControl();
}

void FlashCard::outContent() {
  // Drops what an opening still has pending, or its growing tween would bring the empty panel back.
  engine().tweens().kill(node());
  cancelInvoke("actCircle");
  opened_ = false;
  node().setLocalScale({0, 0, 0});
  oldIndex = 0;
  index = 0;
  if (container)
    for (auto& c : container->children()) c->destroy();
  if (circleContainer)
    for (auto& c : circleContainer->children()) c->destroy();
  // The flip button waits hidden for the next opening, showing the front icon, as at start.
  if (rotateBtn) {
    engine().tweens().kill(*rotateBtn);
    rotateBtn->setLocalScale({0, 0, 0});
    changeFlipIcon("front");
  }
}

void FlashCard::clickClose() { Loader::Load(Loader::Scene::Main); }

// [SECTION] The current card and the arrows

void FlashCard::actCircle() {
  Tweens& tw = engine().tweens();
  SceneNode* dot = dotAt(index);
  SceneNode* card = cardAt(index);
  if (!dot || !card) return;  // an empty deck: nothing to bring in

  card->setAsLastSibling();
  tw.scale(*dot, 1, kMoveSeconds).ease(Ease::OutElastic);
  if (auto* img = dot->get<UiImage>()) img->color = {1, 1, 1, 1};
  tw.moveLocal(*card, {0, 0, 0}, kMoveSeconds).ease(Ease::OutQuint);
  tw.rotateLocal(*card, {0, 0, 0}, kMoveSeconds).ease(Ease::OutQuint);
  // It arrives upright, front up; a flag left from an earlier turn would make the next flip a no-op.
  if (auto* c = card->get<Card>()) c->flipFlag = false;

  if (oldIndex != index) {
    if (SceneNode* oldDot = dotAt(oldIndex)) {
      if (auto* img = oldDot->get<UiImage>()) img->color = kDotHome;
      tw.scale(*oldDot, kDotRestScale, kMoveSeconds).ease(Ease::OutElastic);
    }
    if (SceneNode* oldCard = cardAt(oldIndex)) {
      auto* c = oldCard->get<Card>();
      if (c) {
        tw.moveLocal(*oldCard, c->oriPos, kMoveSeconds).ease(Ease::OutQuint);
        c->flipFlag = false;  // it goes home front up
      }
      // Home with a new tilt, not the one it had.
      tw.rotateLocal(*oldCard, {0, 0, engine().random().range(-kMaxTilt, kMaxTilt)}, kMoveSeconds).ease(Ease::OutQuint);
    }
  }

  if (rotateBtn) {
    tw.kill(*rotateBtn);
    tw.scale(*rotateBtn, 0, 0);
    tw.scale(*rotateBtn, 1, kFlipPopDelay).ease(Ease::OutQuint).delay(kFlipPopDelay);
  }
}

void FlashCard::page(int newIndex, const char* method) {
  // A deck without cards has nothing to page to: no sound, no arrow, no index past the end.
  if (!Lookup("FlashCard", method).check(itemTotal > 0, "the deck has no cards")) return;
  index = newIndex;
  actCircle();
  oldIndex = index;
  changeFlipIcon("front");
  playIfSet(cardAudio);
  arrowControl();
}

void FlashCard::clickNext() { page(index == itemTotal - 1 ? 0 : index + 1, "clickNext"); }

void FlashCard::clickPrev() { page(index == 0 ? itemTotal - 1 : index - 1, "clickPrev"); }

void FlashCard::arrowControl() {
  Lookup need("FlashCard", "arrowControl");
  if (!need.field(prevBtn, "prevBtn")) return;
  if (!need.field(nextBtn, "nextBtn")) return;
  if (index == 0) {
    prevBtn->setActive(false);
    nextBtn->setActive(true);
  } else {
    prevBtn->setActive(true);
    nextBtn->setActive(index != itemTotal - 1);
  }
}

// [SECTION] Flipping and the word's sound

void FlashCard::clickRotate() {
  debugLog("clickRotate");
  SceneNode* card = cardAt(index);
  auto* c = card ? card->get<Card>() : nullptr;
  if (!c) return;  // an empty deck
  playIfSet(flipAudio);
  if (c->flipFlag) {
    c->flipFlag = false;
    clickFlipFront();
    changeFlipIcon("front");
  } else {
    c->flipFlag = true;
    clickFlipBack();
    changeFlipIcon("back");
  }
}

void FlashCard::clickFlipBack() {
  debugLog("clickFlipBack");
  if (SceneNode* card = cardAt(index)) engine().tweens().rotateLocal(*card, {0, 180, 0}, kMoveSeconds).ease(Ease::OutQuint);
}

void FlashCard::clickFlipFront() {
  debugLog("clickFlipFront");
  SceneNode* card = cardAt(index);
  auto* c = card ? card->get<Card>() : nullptr;
  // The quaternion's parts read as degrees: at most 0.174 degrees about z, practically upright.
  if (c) engine().tweens().rotateLocal(*card, c->oriRotate, kMoveSeconds).ease(Ease::OutQuint);
}

void FlashCard::changeFlipIcon(const std::string& direction) {
  Lookup need("FlashCard", "changeFlipIcon");
  if (!need.field(rotateBtn, "rotateBtn")) return;
  auto* img = need.component<UiImage>(rotateBtn);
  if (!img) return;
  img->setSprite(direction == "front" ? "flashcard/flip1" : "flashcard/flip2");
}

void FlashCard::clickSound() {
  Lookup need("FlashCard", "clickSound");
  XmlNode word = currentNodes.item(index);
  if (!word) return;  // an empty deck
  const int book = BookInfo::bookNumber, unit = BookInfo::unitNumber;
  const std::string path = AssetPaths::wordAsset(book, unit, word.innerText());
  debugLog(path + ".mp3");
  if (!need.field(wordAudio, "wordAudio")) return;
  wordAudio->setClipPath(path);  // a missing clip leaves the source without one: nothing plays
  wordAudio->play();
}

void FlashCard::describe(ComponentTypeBuilder<FlashCard>& t) {
  t.field("prevBtn", &FlashCard::prevBtn)
      .field("nextBtn", &FlashCard::nextBtn)
      .field("rotateBtn", &FlashCard::rotateBtn)
      .field("circleContainer", &FlashCard::circleContainer)
      .field("cardContainer", &FlashCard::cardContainer)
      .field("container", &FlashCard::container)
      .field("gapW", &FlashCard::gapW)
      .field("wordAudio", &FlashCard::wordAudio)
      .field("flipAudio", &FlashCard::flipAudio)
      .field("cardAudio", &FlashCard::cardAudio)
      .method("startMotion", &FlashCard::startMotion)
      .method("outContent", &FlashCard::outContent)
      .method("clickPrev", &FlashCard::clickPrev)
      .method("clickNext", &FlashCard::clickNext)
      .method("clickClose", &FlashCard::clickClose)
      .method("clickRotate", &FlashCard::clickRotate)
      .method("clickSound", &FlashCard::clickSound)
      .method("actCircle", &FlashCard::actCircle)
      .method("arrowControl", &FlashCard::arrowControl)
      .method("clickFlipBack", &FlashCard::clickFlipBack)
      .method("clickFlipFront", &FlashCard::clickFlipFront)
      .method("changeFlipIcon", &FlashCard::changeFlipIcon);
}
