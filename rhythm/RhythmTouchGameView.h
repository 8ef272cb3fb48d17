#pragma once
// RhythmTouchGameView: the rhythm touch game for the BookState's unit, on the game view panel.
// Three words of the unit, drawn at random, go on three answer buttons (text buttons for books 3
// and up, picture buttons below). Word items, each the picture of one of the three words on the
// background of that word's button, appear at the right every 1.5 to 3 s and glide left across the
// hit zone; a tap on the right button is graded by the item's distance from the zone. A game ends
// only when life reaches its floor: the result shows and 3 s later Game1 is loaded again
// (core/GameEnding.h).
//
// Lifecycle: awake() is the one-time set-up, run when the panel is first shown (the screen
// switcher shows it and then calls init()). init() loads the view's own copy of the content file
// and starts play; a missing file, a unit beyond the file or a unit of fewer than three words
// stops it there, and the view stays idle. Frame time counts only while playing. The items are
// children of circleContainer, made from "Prefabs/TabItem" and destroyed when judged or missed.
// The hit zone (ItemCollider) sets currentItem when an item enters it; it reads as empty once its
// item is gone, and a judged item (destroyed, going at the frame's end) is judged no more.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/scene/NodeRef.h"
#include "platform/io/Xml.h"

class SoundSource;

class RhythmTouchGameView : public Component {
 public:
  int itemTotal = 0;
  XmlDocument xmlDoc;        // the view's own copy of the content file
  XmlNodeList unitnodes;     // its "data/unit" elements
  XmlNodeList currentNodes;  // the "word" elements of the current unit
  // Filled in the scene.
  SceneNode* circleContainer = nullptr;       // parent of the travelling items
  SceneNode* itemCollier = nullptr;           // the hit zone; carries ItemCollider
  SceneNode* buttonContainer = nullptr;       // the three text buttons
  SceneNode* imageButtonContainer = nullptr;  // the three picture buttons
  SceneNode* feedTxt = nullptr;               // the grade picture
  SceneNode* graContainer = nullptr;          // carries RhythmGra
  SceneNode* plus = nullptr;                  // the points picture
  SceneNode* resultCircle = nullptr;          // the result badge; its "Text" shows the score
  SceneNode* resultTxt = nullptr;             // the result title
  SceneNode* dim = nullptr;                   // shown over the finished game
  SceneNode* top = nullptr;                   // carries RhythmTouchTop
  std::vector<std::string> tabText;  // the unit's words, shuffled; 0, 1 and 2 are in play
  float timer = 0;                   // seconds since the last spawn
  float waitingTime = 0;             // seconds to wait before the next spawn
  float speed = 0;                   // world units per second
  NodeRef currentItem;               // the item a tap judges
  SoundSource* wordAudioSource = nullptr;
  SoundSource* correctAudioSource = nullptr;
  SoundSource* incorrectAudioSource = nullptr;
  SoundSource* completeAudioSource = nullptr;
  bool isGamePlaying = false;

  static constexpr float kSpeed = 4.5f;
  static constexpr float kFirstWait = 2;
  static constexpr float kMinWait = 1.5f, kMaxWait = 3.0f;
  static constexpr Vec3 kSpawnPosition{1404, 0, 0};
  static constexpr float kMissMargin = 200;  // beyond half the screen width
  static constexpr float kPerfectDistance = 30, kGreatDistance = 80, kGoodDistance = 180;
  static constexpr float kPressScale = 0.9f, kPressSeconds = 0.2f;
  static constexpr int kWordsInPlay = 3;

  RhythmTouchGameView();
  void awake() override;
  void update() override;

  // [Called by the screen switcher and the scene's buttons]
  /// Loads the words and starts play.
  void init();
  /// Draws the words and fills both sets of answer buttons (as far as the words go). tabText is
  /// left empty when the unit is missing.
  void startMotion();
  /// Judges a tap on an answer button (its name: three characters, then its index).
  void clickWord(SceneNode* button);
  /// Leaves the game for the main screen, which reopens on this unit's menu.
  void clickClose();

  // [Internal, callable by name]
  /// Spawns one word item at the right.
  void LaunchProjectile();
  void replay();

  static void describe(ComponentTypeBuilder<RhythmTouchGameView>& t);

 private:
  bool LoadXml();
  void checkGameOver();
  void playSound(int index);
  /// The bad-tap and miss feedback: grade picture, life -100, score +0, hit zone, sound.
  void loseLife(const char* gradePicture);
  void missed(SceneNode& item);
  void showGrade(SceneNode* picture, const std::string& sprite, const char* field);
};
