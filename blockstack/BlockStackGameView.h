#pragma once
// BlockStackGameView: plays the block stack game for the BookState's unit. Word cubes come in from
// the right one at a time and drift left while a word is asked by picture and sound; a down swipe
// drops the cube onto the tower, a left swipe sends it off. A cube that comes to rest upright, on
// top, with the asked word counts one block and the camera rises one unit; any wrong move ends the
// game, as do 50 blocks. The result shows the count and the scene starts over 3 s later
// (core/GameEnding.h).
//
// Lifecycle: awake() (the game view's first activation, inside BlockStack.startGameView) hides the
// interface and sets the world's gravity; init() loads the view's own copy of the content file and
// starts play. Cubes are children of `cubeContainer` and die with the scene.
// Deferred work runs as scheduled calls by name (changeStatus, checkCorrect, cubeHandler, replay)
// and as the camera tween's completion (addCube); none is ever cancelled.
//
// The play state (Cubestatus names it as the system does), every change made in setState:
//   None, Move -> Drop   changeStatus, 0.5 s after a down swipe: the frame step waits for the
//                        cube to rest, then judges it once
//   Drop -> Move         the landing passes: the block is counted 0.1 s later (checkCorrect)
//   any -> GameOver      cubeHandler: the result; nothing leaves it but the scene's reload
// Only Drop changes what the frame step does.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Ease.h"
#include "platform/base/Math.h"
#include "platform/scene/NodeRef.h"
#include "platform/io/Xml.h"

class SoundSource;

class BlockStackGameView : public Component {
 public:
  int itemTotal = 0;
  XmlDocument xmlDoc;
  XmlNodeList unitnodes;
  XmlNodeList currentNodes;
  std::vector<std::string> tabText;
  SoundSource* wordAudioSource = nullptr;
  SoundSource* correctAudioSource = nullptr;
  SoundSource* passAudioSource = nullptr;
  SoundSource* completeAudioSource = nullptr;
  SceneNode* gameUI = nullptr;
  SceneNode* cubeContainer = nullptr;
  static constexpr float MAX_SWIPE_TIME = 0.5f;
  static constexpr float MIN_SWIPE_DISTANCE = 0.17f;
  Vec2 startPos;
  double startTime = 0;
  NodeRef oldCube;      // read as empty once the cube is gone (a cube removed this frame is
  NodeRef currentCube;  // still there, and still counts, until the frame ends)
  float speed = 0;
  float defaultSpeed = 3.5f;
  int blockIndex = 0;
  SceneNode* question = nullptr;
  SceneNode* score = nullptr;
  std::vector<std::string> colorCode{"#00FF93", "#0076FF", "#FF4200", "#8E00FF", "#00FF15"};
  std::string currentWord;
  bool passFlag = false;
  bool groundFlag = false;
  SceneNode* resultTxt = nullptr;
  SceneNode* resultCircle = nullptr;
  SceneNode* dim = nullptr;
  bool touchFlag = false;

  static constexpr Vec3 kGravity{0, -50, 0};
  static constexpr Vec3 kCubeScale{5.43f, 1, 1};
  static constexpr float kSpawnX = 10;
  static constexpr float kSpawnLift = 2;       // spawn height above the block count
  static constexpr float kPassSpeed = 40;      // a left swipe sends the cube off this fast
  static constexpr float kDropDelay = 0.5f;    // from a down swipe to the "drop" status
  static constexpr float kRestSpeed = 0.01f;   // a cube slower than this is at rest
  static constexpr float kTiltLimit = 0.03f;   // |z| of the cube's rotation quaternion
  static constexpr float kCountDelay = 0.1f;   // from a good landing to the block's count
  static constexpr int kMaxBlocks = 50;
  static constexpr float kResultDelay = 0.5f;  // after the last block
  /// A dropped cube that falls this far below the tower's frame without touching anything has
  /// missed everything: it stops and counts as a ground touch, so the game never waits forever.
  static constexpr float kFallFloor = -30;

  enum class PlayState { None, Drop, Move, GameOver };
  PlayState playState() const { return state_; }
  /// The play state as the system names it: "None", "drop", "move" or "gameOver".
  std::string_view Cubestatus() const;

  void awake() override;
  void update() override;

  // [Public operations]
  void init();
  void startMotion();
  void swipeAct(const std::string& direction);
  /// True while the current cube's centre is right of the main camera's left view edge.
  bool CheckObjectIsInCamera();
  void clickClose();

  // [Internal, called by name or by the frame step]
  void LoadXml();
  void addCube();
  void drawCircle(int index);
  void playSound(int index);
  void plusScore();
  void checkCorrect();
  void nextCube();
  void groundCollideHandler(const std::string& str);
  void changeStatus();
  void cubeHandler();
  void replay();

  static void describe(ComponentTypeBuilder<BlockStackGameView>& t);

 private:
  /// Swipe recognition on the first touch of the frame; false when the frame step ends there.
  bool readSwipe();
  void setState(PlayState next);
  void judgeLanding(SceneNode& cube);
  /// Scale pop: 0 at once, then to `to` over 0.5 s with `ease`.
  void pop(SceneNode& node, Vec3 to, Ease ease);
  PlayState state_ = PlayState::None;
  bool loaded_ = false;
  bool noCameraLogged_ = false;
};
