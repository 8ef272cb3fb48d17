/*
 * Runs the rhythm game from word list to final score. init() loads and shuffles the words, fills
 * the answer buttons and sets isGamePlaying, which lets update() spawn items and move them left. A
 * tap reaches clickWord(), which judges currentItem, set from outside by ItemCollider; an item
 * that gets past the line goes to missed(). Both paths change the life in RhythmTouchTop and lead
 * to checkGameOver(), which stops update() and shows the result. Button, item id, background and
 * sound of a word all go by its index in the shuffled tabText.
 */
#include "rhythm/RhythmTouchGameView.h"

// [SECTION] Set-up and start of play
// [SECTION] Every frame: spawning and travel
// [SECTION] Taps and misses
// [SECTION] The end of a game and leaving

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AssetPaths.h"
#include "core/BookInfo.h"
#include "core/GameEnding.h"
#include "core/Loader.h"
#include "core/NumberText.h"
#include "core/ShuffleArray.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/Lookup.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"
#include "platform/media/SoundSource.h"
#include "rhythm/ItemCollider.h"
#include "rhythm/RhythmGra.h"
#include "rhythm/RhythmTouchTop.h"
#include "rhythm/TabItemView.h"

namespace {

// Returns nothing, so a void method can report and leave in one statement: return fault(...).
void fault(const char* method, const std::string& what) { Lookup("RhythmTouchGameView", method).fail(what); }

// Component T of a node field, or null with one line naming the field or the missing component.
template <class T>
T* partOf(SceneNode* node, const char* field, const char* method) {
  Lookup need("RhythmTouchGameView", method);
  return need.component<T>(need.field(node, field));
}

}  // namespace

RhythmTouchGameView::RhythmTouchGameView() : speed(kSpeed) {}

// [SECTION] Set-up and start of play

void RhythmTouchGameView::awake() {
  timer = 0;
  // The first item has its own wait; update() draws the later ones at random.
  waitingTime = kFirstWait;
  if (resultTxt) resultTxt->setLocalScale({0, 0, 0});
  else fault("awake", "resultTxt is not set");
  if (resultCircle) resultCircle->setLocalScale({0, 0, 0});
  else fault("awake", "resultCircle is not set");
  if (dim) dim->setActive(false);
  else fault("awake", "dim is not set");
}

// The order matters: LoadXml() fills unitnodes, startMotion() reads them into tabText and the
// buttons, and isGamePlaying is set last, so an early return leaves update() idle.
void RhythmTouchGameView::init() {
  if (!LoadXml()) return;
  startMotion();
  // Also catches a unit that was not found, since startMotion() then leaves tabText empty.
  if (static_cast<int>(tabText.size()) < kWordsInPlay) {
    fault("init", "unit " + std::to_string(BookInfo::unitNumber) + " has " + std::to_string(tabText.size()) +
                      " words; the game needs " + std::to_string(kWordsInPlay));
    return;
  }
  if (!buttonContainer || !imageButtonContainer) return fault("init", "buttonContainer or imageButtonContainer is not set");
  // The youngest books' players cannot read yet: they answer with pictures.
  const bool pictures = BookInfo::bookNumber < 3;
  // startMotion() fills both sets, so the choice is just which one to show: book 2 gets pictures,
  // book 3 gets text.
  buttonContainer->setActive(!pictures);
  imageButtonContainer->setActive(pictures);
  isGamePlaying = true;
}

bool RhythmTouchGameView::LoadXml() {
  const std::string path = AssetPaths::contentFile(BookInfo::bookNumber);
  if (!BookInfo::loadContentFile(xmlDoc, path, "RhythmTouchGameView.LoadXml")) return false;
  unitnodes = xmlDoc.selectNodes("data/unit");
  return true;
}

void RhythmTouchGameView::startMotion() {
  const int book = BookInfo::bookNumber, unit = BookInfo::unitNumber;
  // Cleared before the unit is looked up, so a failed lookup can't leave the words of an earlier
  // call.
  tabText.clear();
  XmlNode unitNode = BookInfo::unitOf(unitnodes, unit);
  if (!unitNode) return fault("startMotion", "the content file has no unit " + std::to_string(unit));
  currentNodes = unitNode.selectNodes("word");
  itemTotal = currentNodes.count();
  debugLog(std::to_string(itemTotal));
  tabText.reserve(static_cast<size_t>(itemTotal));
  for (int i = 0; i < itemTotal; ++i) tabText.push_back(currentNodes.item(i).innerText());
  // Seeded from the engine's clock: the wall clock in the app, the fixed clock in tests and tours.
  Engine& e = engine();
  // The seed is whole milliseconds: 12.5 s gives 12500.
  ShuffleArray shuffler([&e] { return static_cast<int32_t>(static_cast<long long>(e.time() * 1000)); });
  shuffler.SetArrStr(tabText).SetShuffle();  // in place: tabText is the shuffler's array

  const int filled = std::min(kWordsInPlay, itemTotal);
  // Child i of both containers gets word i. clickWord() takes its index from the button's name, so
  // name and child position have to agree.
  for (int i = 0; i < filled; ++i) {
    SceneNode* textButton = buttonContainer ? buttonContainer->child(i) : nullptr;
    if (auto* label = partOf<UiText>(textButton ? textButton->findChild("Text") : nullptr, "buttonContainer's button Text",
                                     "startMotion"))
      label->text = tabText[static_cast<size_t>(i)];
    SceneNode* pictureButton = imageButtonContainer ? imageButtonContainer->child(i) : nullptr;
    SceneNode* circle = pictureButton ? pictureButton->findChild("circle") : nullptr;
    if (auto* picture = partOf<UiImage>(circle ? circle->child(0) : nullptr, "imageButtonContainer's button circle",
                                        "startMotion"))
      picture->setSprite(AssetPaths::wordAsset(book, unit, tabText[static_cast<size_t>(i)]));
  }
}

// [SECTION] Every frame: spawning and travel

void RhythmTouchGameView::update() {
  if (!isGamePlaying) return;
  const float dt = engine().deltaTime();
  timer += dt;
  if (timer > waitingTime) {
    timer = 0;  // the excess is dropped
    waitingTime = engine().random().range(kMinWait, kMaxWait);
    LaunchProjectile();
  }
  if (!circleContainer) return;

  // The children present now, the new item included; a miss only queues its item's removal,
  // so the pass sees every one of them once.
  std::vector<SceneNode*> items;
  items.reserve(circleContainer->childCount());
  for (auto& c : circleContainer->children()) items.push_back(c.get());
  // speed is in world units; the items move in circleContainer's units.
  const float step = speed * dt / Canvas::worldUnitsPerUnit(*circleContainer);
  // A 1280 wide screen puts the line at -640 less kMissMargin; it is compared with positions local
  // to circleContainer.
  const float missLine = static_cast<float>(-(engine().screenWidth() / 2)) - kMissMargin;
  for (SceneNode* item : items) {
    // An item judged by a tap earlier in this frame is already gone from the game.
    if (item->destroyed()) continue;
    // LaunchProjectile() sets the scale to exactly 1, so the comparison holds; an item at another
    // x scale stays where it is. Turning the step by the local rotation cancels the container's
    // turn, so an item spawned unrotated in the scene moves left there.
    if (item->localScale().x == 1.0f) item->setLocalPosition(item->localPosition() + rotate(item->localRotation(), {-step, 0, 0}));
    if (item->localPosition().x < missLine) missed(*item);
  }
}

// Builds one item at the spawn point for a random word. Picture and background follow from the
// same id, which is also stored on the item for judging.
void RhythmTouchGameView::LaunchProjectile() {
  debugLog("call");
  if (!circleContainer) return fault("LaunchProjectile", "circleContainer is not set");
  Engine& e = engine();
  SceneNode* item = e.instantiate("Prefabs/TabItem", circleContainer);
  if (!item) return;  // the timer has restarted: the next try comes after the next wait
  item->setRotation(Quat{});  // no rotation in the scene, whatever the container's turn
  const int id = e.random().range(0, kWordsInPlay);
  if (id >= static_cast<int>(tabText.size())) {
    // The item already exists here, so it is removed before leaving or it would stay in the
    // container without a word.
    item->destroy();
    return fault("LaunchProjectile", "no word " + std::to_string(id) + " to show");
  }
  if (auto* view = partOf<TabItemView>(item, "item", "LaunchProjectile")) view->id = id;
  const int book = BookInfo::bookNumber, unit = BookInfo::unitNumber;
  if (auto* picture = partOf<UiImage>(item->find("circle/imgTarget"), "the item's circle/imgTarget", "LaunchProjectile"))
    picture->setSprite(AssetPaths::wordAsset(book, unit, tabText[static_cast<size_t>(id)]));
  item->setLocalScale({1, 1, 1});
  item->setLocalPosition(kSpawnPosition);
  // Id 2 shows game/gra2.
  if (auto* bg = partOf<UiImage>(item->findChild("bg"), "the item's bg", "LaunchProjectile"))
    bg->setSprite("game/gra" + std::to_string(id));
}

// [SECTION] Taps and misses

void RhythmTouchGameView::showGrade(SceneNode* picture, const std::string& sprite, const char* field) {
  if (auto* image = partOf<UiImage>(picture, field, "clickWord")) {
    image->setSprite(sprite);
    // Comes after setSprite() because the size is read from the sprite now set; the other way
    // round the old picture's size would stick.
    image->setNativeSize();
  }
}

// Judges a tap on an answer button. The highlight and the press animation come first and need no
// item; then the current item is graded by word and distance and removed, and the life is checked
// for the end of the game.
void RhythmTouchGameView::clickWord(SceneNode* button) {
  if (!button) return fault("clickWord", "no button node");
  // A button named btn2 gives index 2.
  auto index = numberAfterPrefix(button->name(), 3);
  if (!index) return fault("clickWord", "\"" + button->name() + "\" has no index after its first three characters");
  if (auto* gra = partOf<RhythmGra>(graContainer, "graContainer", "clickWord")) gra->actGra(*index);
  Tweens& tw = engine().tweens();
  // Ends a press still running, so its scaling can't fight the two tweens below.
  tw.kill(*button);
  tw.scale(*button, kPressScale, 0);
  tw.scale(*button, 1, kPressSeconds);  // runs from 0.9: the zero-duration tween lands first
  SceneNode* judged = currentItem.get();
  if (!judged || judged->destroyed()) return;

  auto* hitZone = partOf<ItemCollider>(itemCollier, "itemCollier", "clickWord");
  auto* score = partOf<RhythmTouchTop>(top, "top", "clickWord");
  if (!hitZone || !score) return;
  const Vec3 a = judged->localPosition(), b = itemCollier->localPosition();
  // Distance in the plane, z left out: 30 across and 40 down give 50. Both positions are local, so
  // the two nodes need parents that share a space.
  const float d = std::hypot(a.x - b.x, a.y - b.y);
  auto* view = partOf<TabItemView>(judged, "currentItem", "clickWord");
  // An item without a TabItemView can't be right and counts as a bad tap.
  const bool right = view && view->id == *index;

  struct Grade {
    const char* picture;
    int life, points;
    const char* pointsPicture;
  };
  // Stays null for a bad tap: the wrong word, or the right one at kGoodDistance or further.
  const Grade* grade = nullptr;
  static constexpr Grade kPerfect{"game/perpect", 30, 100, "game/co_100"};
  static constexpr Grade kGreat{"game/great", 10, 60, "game/co_60"};
  static constexpr Grade kGood{"game/good", 0, 30, "game/co_30"};
  if (right) {
    playSound(*index);  // the word is said before the grade, also for a bad tap
    // Perfect includes its limit, the next two don't: a tap at exactly kGreatDistance is no longer
    // great.
    if (d <= kPerfectDistance) grade = &kPerfect;
    else if (d < kGreatDistance) grade = &kGreat;
    else if (d < kGoodDistance) grade = &kGood;
  }

  if (grade) {
    showGrade(feedTxt, grade->picture, "feedTxt");
    score->addLife(grade->life);
    score->addScore(grade->points);
    showGrade(plus, grade->pointsPicture, "plus");
    hitZone->actCorrect();
    playIfSet(correctAudioSource, Lookup("RhythmTouchGameView", "clickWord"), "correctAudioSource");
  } else {
    loseLife("game/bad");
  }
  // The item goes whatever the grade, so it is judged once; update() skips it through destroyed().
  judged->destroy();
  checkGameOver();
}

// The shared penalty of a bad tap and a miss. Each part is looked up by itself, so one missing
// piece is reported while the others still run.
void RhythmTouchGameView::loseLife(const char* gradePicture) {
  showGrade(feedTxt, gradePicture, "feedTxt");
  auto* score = partOf<RhythmTouchTop>(top, "top", "loseLife");
  if (score) {
    score->addLife(-100);
    score->addScore(0);
  }
  if (auto* hitZone = partOf<ItemCollider>(itemCollier, "itemCollier", "loseLife")) hitZone->actInCorrect();
  playIfSet(incorrectAudioSource, Lookup("RhythmTouchGameView", "loseLife"), "incorrectAudioSource");
}

void RhythmTouchGameView::missed(SceneNode& item) {
  loseLife("game/miss");
  item.destroy();
  currentItem.reset();  // a miss clears the current item, whichever item it was
  checkGameOver();
}

// Says a word of the shuffled list; its clip is set by the same asset path as its picture.
void RhythmTouchGameView::playSound(int index) {
  if (index < 0 || index >= static_cast<int>(tabText.size())) return fault("playSound", "no word " + std::to_string(index));
  const std::string path = AssetPaths::wordAsset(BookInfo::bookNumber, BookInfo::unitNumber, tabText[static_cast<size_t>(index)]);
  debugLog(path + ".mp3");
  if (!wordAudioSource) return fault("playSound", "wordAudioSource is not set");
  wordAudioSource->setClipPath(path);  // a missing clip leaves the word unsaid
  wordAudioSource->play();
}

// [SECTION] The end of a game and leaving

void RhythmTouchGameView::checkGameOver() {
  auto* score = partOf<RhythmTouchTop>(top, "top", "checkGameOver");
  // Equality is tested, so currentLife has to land exactly on endLife for the game to end.
  if (!score || score->currentLife != score->endLife) return;
  // From its next call on, update() returns at once, so spawning, travel and misses stop.
  isGamePlaying = false;
  debugLog("gameOver---------------------------------");
  const GameEnding ending{completeAudioSource, resultTxt, resultCircle, dim};
  ending.show(*this, Lookup("RhythmTouchGameView", "checkGameOver"), score->currentScore);
}

// Loads the game scene again instead of resetting fields one by one.
void RhythmTouchGameView::replay() { Loader::Load(Loader::Scene::Game1); }

void RhythmTouchGameView::clickClose() { Loader::Load(Loader::Scene::Main); }

// The strings are the names scenes use, so renaming a member in C++ must leave its string alone.
void RhythmTouchGameView::describe(ComponentTypeBuilder<RhythmTouchGameView>& t) {
  t.field("circleContainer", &RhythmTouchGameView::circleContainer)
      .field("itemCollier", &RhythmTouchGameView::itemCollier)
      .field("buttonContainer", &RhythmTouchGameView::buttonContainer)
      .field("imageButtonContainer", &RhythmTouchGameView::imageButtonContainer)
      .field("feedTxt", &RhythmTouchGameView::feedTxt)
      .field("graContainer", &RhythmTouchGameView::graContainer)
      .field("plus", &RhythmTouchGameView::plus)
      .field("resultCircle", &RhythmTouchGameView::resultCircle)
      .field("resultTxt", &RhythmTouchGameView::resultTxt)
      .field("dim", &RhythmTouchGameView::dim)
      .field("top", &RhythmTouchGameView::top)
      .field("wordAudioSource", &RhythmTouchGameView::wordAudioSource)
      .field("correctAudioSource", &RhythmTouchGameView::correctAudioSource)
      .field("incorrectAudioSource", &RhythmTouchGameView::incorrectAudioSource)
      .field("completeAudioSource", &RhythmTouchGameView::completeAudioSource)
      .method("init", &RhythmTouchGameView::init)
      .method("startMotion", &RhythmTouchGameView::startMotion)
      .method("clickWord", &RhythmTouchGameView::clickWord)
      .method("clickClose", &RhythmTouchGameView::clickClose)
      .method("LaunchProjectile", &RhythmTouchGameView::LaunchProjectile)
      .method("replay", &RhythmTouchGameView::replay);
}
