/*
 * Runs a word game in which labelled cubes drift past and the player drops the ones that match the
 * asked picture and sound, or swipes the others away. init() loads the words and adds the first
 * cube; from then on update() moves the current cube, reads swipes and judges a dropped cube once
 * it rests. A good landing goes through setState(Move), checkCorrect() and nextCube() to the next
 * addCube(), while a mistake or a full stack ends in setState(GameOver). currentCube, currentWord,
 * blockIndex and the flags carry the round between these steps, several of which run later through
 * invoke() or a tween.
 */
#include "blockstack/BlockStackGameView.h"

// [SECTION] Set-up and start of play
// [SECTION] The frame step: swipes, drift, landing
// [SECTION] Cubes, question and score
// [SECTION] The end of the game

#include <cmath>
#include <string>

#include "blockstack/CubeItem.h"
#include "core/AssetPaths.h"
#include "core/BookInfo.h"
#include "core/GameEnding.h"
#include "core/Loader.h"
#include "core/NumberText.h"
#include "core/ShuffleArray.h"
#include "platform/draw/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/Lookup.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiText.h"
#include "platform/media/SoundSource.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"

namespace {
// Float frame times and lengths that land exactly on a limit (a touch of 30 frames of 1/60 s, a
// swipe of exactly 0.17) must still count: compare with this much slack.
constexpr double kEdgeSlack = 1e-4;
}  // namespace

// [SECTION] Set-up and start of play

void BlockStackGameView::awake() {
  Lookup need("BlockStackGameView", "awake");
  if (need.field(gameUI, "gameUI")) gameUI->setActive(false);
  engine().sceneObject<PhysicsWorld3D>().setGravity(kGravity);
  // These stay active but at scale zero, so that the later scale tweens can grow them into view.
  for (SceneNode* n : {question, score, resultTxt, resultCircle})
    if (n) n->setLocalScale({0, 0, 0});
  if (need.field(dim, "dim")) dim->setActive(false);
}

void BlockStackGameView::init() {
  LoadXml();
  // After a failed load play never starts, and the game UI stays hidden as awake() left it.
  if (loaded_) startMotion();
}

void BlockStackGameView::LoadXml() {
  const std::string path = AssetPaths::contentFile(BookInfo::bookNumber);
  loaded_ = BookInfo::loadContentFile(xmlDoc, path, "BlockStackGameView.LoadXml");
  if (loaded_) unitnodes = xmlDoc.selectNodes("data/unit");
}

void BlockStackGameView::startMotion() {
  Lookup need("BlockStackGameView", "startMotion");
  // Shown before the unit is looked up, so the UI is there even when the returns below leave the
  // game without a cube.
  if (need.field(gameUI, "gameUI")) gameUI->setActive(true);
  XmlNode unit = BookInfo::unitOf(unitnodes, BookInfo::unitNumber);
  if (!unit) {
    need.fail("the content file has no unit " + std::to_string(BookInfo::unitNumber));
    return;
  }
  currentNodes = unit.selectNodes("word");
  // addCube() draws indices from 0 to itemTotal - 1 into tabText, so the list is sized by this
  // bounded count and not by the raw node count.
  itemTotal = BookInfo::boundWordCount(currentNodes.count(), BookInfo::unitNumber, "BlockStackGameView.startMotion");
  tabText.assign(itemTotal, std::string());
  for (int i = 0; i < itemTotal; ++i) tabText[i] = currentNodes.item(i).innerText();
  // Seeded from the engine's millisecond tick, so a run on a fixed clock shuffles the same way.
  ShuffleArray shuffler([this] { return static_cast<int32_t>(engine().time() * 1000); });
  tabText = shuffler.SetArrStr(tabText).SetShuffle();
  plusScore();
  if (itemTotal == 0) {
    // Nothing can be asked: no cube comes, and the close button still leads out.
    need.fail("unit " + std::to_string(BookInfo::unitNumber) + " lists no word");
    return;
  }
  addCube();
}

// [SECTION] The frame step: swipes, drift, landing

bool BlockStackGameView::readSwipe() {
  const auto& touches = engine().input().touches();
  if (touches.empty()) return true;
  const Touch& touch = touches.front();
  const float width = float(engine().screenWidth());
  // Both axes are divided by the width, so a swipe needs the same number of pixels in either
  // direction: on a 1280 px wide screen, 320 px is 0.25 across or down.
  const Vec2 at{touch.position.x / width, touch.position.y / width};
  if (touch.phase == TouchPhase::Began) {
    startPos = at;
    startTime = engine().time();
  }
  if (touch.phase != TouchPhase::Ended) return true;
  if (engine().time() - startTime > MAX_SWIPE_TIME + kEdgeSlack) return false;
  const Vec2 swipe = at - startPos;
  if (std::hypot(swipe.x, swipe.y) < MIN_SWIPE_DISTANCE - kEdgeSlack) return false;
  // One swipe per cube: touchFlag goes up with an accepted swipe and comes down only in addCube(),
  // so a dropped cube can't be passed and nothing is accepted while the camera climbs.
  if (touchFlag) return false;
  // The longer axis decides, and a tie counts as vertical. Swipes to the right or up leave
  // touchFlag down, so the player can still act on the same cube.
  if (std::abs(swipe.x) > std::abs(swipe.y)) {
    if (swipe.x < 0) {
      touchFlag = true;
      swipeAct("left");
    }
  } else if (swipe.y < 0) {
    touchFlag = true;
    swipeAct("down");
  }
  return true;
}

void BlockStackGameView::update() {
  if (!readSwipe()) return;
  SceneNode* cube = currentCube.get();
  if (!cube || cube->destroyed()) return;

  // Drift along the cube's own left, in world units whatever its scale.
  const Vec3 left = rotate(cube->rotation(), {-1, 0, 0});
  cube->setPosition(cube->position() + left * (speed * engine().deltaTime()));

  if (!CheckObjectIsInCamera()) {
    auto* item = cube->get<CubeItem>();
    // Read before destroy(), since the text belongs to a component of the cube.
    const bool asked = item && item->getText() == currentWord;
    cube->destroy();
    // Letting the matching cube leave, by a swipe or by waiting, loses the game; a cube with
    // another word is simply replaced and does not count towards the score.
    if (asked) {
      debugLog("답틀림");
      cubeHandler();
      return;
    }
    addCube();
    cube = currentCube.get();
    if (!cube) return;
  }

  // Rest is tested only in Drop, which swipeAct() sets after a delay. A cube just released has
  // hardly any speed yet and would otherwise be judged before it fell.
  if (state_ != PlayState::Drop) return;
  auto* body = cube->get<Rigidbody>();
  if (body && !body->isKinematic && cube->localPosition().y < kFallFloor) {
    // Fell past everything: stop it where it is and judge it as a ground touch.
    body->isKinematic = true;
    groundFlag = true;
  }
  if (body && length(body->velocity()) > kRestSpeed) return;
  judgeLanding(*cube);
}

void BlockStackGameView::judgeLanding(SceneNode& cube) {
  // This is the z component of the quaternion, not an angle: a turn of 10 degrees about z alone
  // gives sin(5°), about 0.087. kTiltLimit has to be in the same measure.
  const float tilt = cube.rotation().z;
  debugLog("멈춤");
  debugLog(formatFloat(tilt));
  auto* item = cube.get<CubeItem>();
  const char* failure = nullptr;
  // The first failing test wins, but the choice only changes the log line, as each one ends the
  // game. The height test is skipped while there is no older cube, and the word is compared by
  // text, so two entries with the same word both match.
  if (groundFlag) failure = "그라운드";
  else if (std::abs(tilt) > kTiltLimit) failure = "로테이션 적용";
  else if (SceneNode* old = oldCube.get(); old && old->position().y > cube.position().y) failure = "이전블럭보다 내려감";
  else if (!item || item->getText() != currentWord) failure = "답틀림";
  if (failure) {
    debugLog(failure);
    cubeHandler();
    return;
  }
  // Leaving Drop keeps update() from judging the same cube again on the next frame.
  setState(PlayState::Move);
}

bool BlockStackGameView::CheckObjectIsInCamera() {
  SceneNode* cameraNode = mainCamera(engine());
  auto* camera = cameraNode ? cameraNode->get<Camera>() : nullptr;
  SceneNode* cube = currentCube.get();
  if (!cube) return true;
  if (!camera) {
    // Without a camera nothing can leave the view; say so once, not every frame.
    if (!noCameraLogged_) Lookup("BlockStackGameView", "CheckObjectIsInCamera").fail("the scene has no main camera");
    noCameraLogged_ = true;
    return true;
  }
  // Only the left edge is tested, on the cube's position and not its outline. A cube still beyond
  // the right edge, say at x 1.1, counts as inside, so it can drift in from there.
  return camera->worldToViewportPoint(cube->position()).x > 0;
}

void BlockStackGameView::swipeAct(const std::string& direction) {
  debugLog("swipeAct : " + direction);
  if (direction == "left") {
    playIfSet(passAudioSource, Lookup("BlockStackGameView", "swipeAct"), "passAudioSource");
    // No state changes here: the faster cube runs out on the left, and update() then decides
    // whether passing it was right.
    speed = kPassSpeed;
    return;
  }
  // Without drift the cube falls straight down from where it was swiped.
  speed = 0;
  if (SceneNode* cube = currentCube.get())
    if (auto* body = cube->get<Rigidbody>()) body->useGravity = true;
  invoke("changeStatus", kDropDelay);
}

void BlockStackGameView::changeStatus() { setState(PlayState::Drop); }

void BlockStackGameView::setState(PlayState next) {
  // This also keeps a delayed changeStatus() from reopening play, and a second cubeHandler() from
  // showing the ending twice.
  if (state_ == PlayState::GameOver) return;  // the result stays until the scene is loaded anew
  state_ = next;
  if (next == PlayState::Move) invoke("checkCorrect", kCountDelay);
  if (next == PlayState::GameOver) {
    Tweens& tweens = engine().tweens();
    if (score) tweens.scale(*score, {0, 0, 0}, GameEnding::kPopSeconds).ease(Ease::OutQuint);
    if (question) tweens.scale(*question, {0, 0, 0}, GameEnding::kPopSeconds).ease(Ease::OutQuint);
    const GameEnding ending{completeAudioSource, resultTxt, resultCircle, dim};
    // Success and failure share this ending; the number of stacked blocks is the result shown.
    ending.show(*this, Lookup("BlockStackGameView", "cubeHandler"), blockIndex);
  }
}

std::string_view BlockStackGameView::Cubestatus() const {
  switch (state_) {
    case PlayState::None: return "None";
    case PlayState::Drop: return "drop";
    case PlayState::Move: return "move";
    case PlayState::GameOver: return "gameOver";
  }
  return "None";
}

// [SECTION] Cubes, question and score

void BlockStackGameView::addCube() {
  Lookup need("BlockStackGameView", "addCube");
  if (!need.field(cubeContainer, "cubeContainer") || tabText.empty()) return;
  speed = defaultSpeed;
  SceneNode* cube = engine().instantiate("Prefabs/Cube", cubeContainer);
  if (!cube) return;
  cube->setPosition({0, 0, 0});
  cube->setRotation(Quat{});
  cube->setLocalScale(kCubeScale);
  auto* item = need.component<CubeItem>(cube);
  if (item) item->triggerEvent.push_back([this](const std::string& str) { groundCollideHandler(str); });

  const int colour = engine().random().range(0, int(colorCode.size()));
  Color tint;
  if (auto* renderer = need.component<MeshRenderer>(cube); renderer && parseHtmlColor(colorCode[colour].c_str(), tint))
    renderer->material().color = tint;
  // The spawn height grows by one unit per stacked block, in step with the camera in nextCube():
  // with 3 blocks down, the cube starts at 3 + kSpawnLift.
  cube->setLocalPosition({kSpawnX, float(blockIndex) + kSpawnLift, 0});

  if (SceneNode* last = currentCube.get()) {
    oldCube = last;
    // The block below is frozen so that the next landing can't push it.
    if (auto* body = last->get<Rigidbody>()) body->isKinematic = true;
  }
  currentCube = cube;

  const int asked = engine().random().range(0, itemTotal);
  int shown = asked;
  // passFlag is up after a cube whose index differed from the asked one, and makes this cube a
  // match, so two such cubes never follow each other. With asked 2 and shown 4 the flag goes up;
  // if the next cube asks 1, it shows 1 as well.
  if (passFlag) passFlag = false;
  else shown = engine().random().range(0, itemTotal);
  if (item) item->setText(tabText[shown]);
  currentWord = tabText[asked];
  if (shown != asked) passFlag = true;
  drawCircle(asked);
  playSound(asked);
  touchFlag = false;
}

void BlockStackGameView::drawCircle(int index) {
  Lookup need("BlockStackGameView", "drawCircle");
  if (!need.field(question, "question")) return;
  SceneNode* picture = need.node(question, "circle");
  if (picture) picture = picture->child(0);
  if (auto* image = need.component<UiImage>(picture)) {
    image->setSprite(AssetPaths::wordAsset(BookInfo::bookNumber, BookInfo::unitNumber, tabText[index]));
    picture->setLocalScale({1.2f, 1.2f, 1});
  }
  pop(*question, {1.2f, 1.2f, 0}, Ease::OutQuint);
}

void BlockStackGameView::playSound(int index) {
  if (!Lookup("BlockStackGameView", "playSound").field(wordAudioSource, "wordAudioSource")) return;
  // A missing clip leaves the source without one: the word goes unsaid and play goes on.
  wordAudioSource->setClipPath(AssetPaths::wordAsset(BookInfo::bookNumber, BookInfo::unitNumber, tabText[index]));
  wordAudioSource->play();
}

void BlockStackGameView::plusScore() {
  Lookup need("BlockStackGameView", "plusScore");
  if (!need.field(score, "score")) return;
  if (auto* text = need.componentAt<UiText>(score, "Text")) text->text = std::to_string(blockIndex);
  pop(*score, {1.2f, 1.2f, 0}, Ease::OutBack);
}

void BlockStackGameView::pop(SceneNode& node, Vec3 to, Ease ease) {
  Tweens& tweens = engine().tweens();
  // Back to zero first, so a node already at 1.2 visibly grows again.
  tweens.scale(node, {0, 0, 0}, 0);
  tweens.scale(node, to, 0.5f).ease(ease);
}

void BlockStackGameView::checkCorrect() {
  playIfSet(correctAudioSource, Lookup("BlockStackGameView", "checkCorrect"), "correctAudioSource");
  // Counted before plusScore() and nextCube(), which both read the new value for the score text
  // and the camera height.
  ++blockIndex;
  plusScore();
  if (SceneNode* cube = currentCube.get())
    if (auto* item = cube->get<CubeItem>()) item->playEffect();
  // The count rises by one at a time, so equality can't be jumped over. After the last block no
  // cube is added, only the ending follows.
  if (blockIndex == kMaxBlocks) invoke("cubeHandler", kResultDelay);
  else nextCube();
}

void BlockStackGameView::nextCube() {
  debugLog("blockIndex move : " + std::to_string(blockIndex));
  SceneNode* camera = mainCamera(engine());
  if (!camera) {
    Lookup("BlockStackGameView", "nextCube").fail("the scene has no main camera");
    addCube();
    return;
  }
  // The next cube waits for the one-second climb to finish, so it appears with the camera already
  // at its new height.
  engine().tweens().moveLocalY(*camera, float(blockIndex), 1).ease(Ease::OutQuart).onComplete([this] { addCube(); });
}

void BlockStackGameView::groundCollideHandler(const std::string& str) {
  debugLog("groundCollideHandler : " + str);
  // Only noted here; the verdict falls in judgeLanding() once the cube rests.
  if (str == "Ground") groundFlag = true;
}

// [SECTION] The end of the game

void BlockStackGameView::cubeHandler() { setState(PlayState::GameOver); }

void BlockStackGameView::replay() { Loader::Load(Loader::Scene::Game2); }

void BlockStackGameView::clickClose() { Loader::Load(Loader::Scene::Main); }

void BlockStackGameView::describe(ComponentTypeBuilder<BlockStackGameView>& t) {
  // The names given to invoke() in this class (changeStatus, checkCorrect, cubeHandler) are
  // registered below, so rename both together.
  t.field("wordAudioSource", &BlockStackGameView::wordAudioSource)
      .field("correctAudioSource", &BlockStackGameView::correctAudioSource)
      .field("passAudioSource", &BlockStackGameView::passAudioSource)
      .field("completeAudioSource", &BlockStackGameView::completeAudioSource)
      .field("gameUI", &BlockStackGameView::gameUI)
      .field("cubeContainer", &BlockStackGameView::cubeContainer)
      .field("question", &BlockStackGameView::question)
      .field("score", &BlockStackGameView::score)
      .field("resultTxt", &BlockStackGameView::resultTxt)
      .field("resultCircle", &BlockStackGameView::resultCircle)
      .field("dim", &BlockStackGameView::dim)
      .method("init", &BlockStackGameView::init)
      .method("clickClose", &BlockStackGameView::clickClose)
      .method("changeStatus", &BlockStackGameView::changeStatus)
      .method("checkCorrect", &BlockStackGameView::checkCorrect)
      .method("cubeHandler", &BlockStackGameView::cubeHandler)
      .method("replay", &BlockStackGameView::replay);
}
