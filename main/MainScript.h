#pragma once
// MainScript: the controller of the main scene, on the main camera's node (the video screen finds
// it there). At creation it loads the book's content file into the book state; from then on the
// buttons of the scene drive its three panels (the book gate, the unit list, the unit menu) and
// open the screens of the menu (videos, word games, flash cards) and the audio player.
// Panels are shown and hidden by moving them vertically with tweens; the gate by fading it.
//
// Every method ends at the first node or component it cannot find, with one log line; a method
// that calls another goes on when the inner one has ended early.

#include <cstddef>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Canvas;
class UiText;

class MainScript : public Component {
 public:
  // Filled in the scene, in this order.
  Canvas* gateCanvas = nullptr;     // the gate; its node carries a FadeGroup and GateContent
  Canvas* contentCanvas = nullptr;  // canvas of the list and menu (not used here)
  SceneNode* unitContainer = nullptr;
  SceneNode* unitContent = nullptr;  // children 0..11 are the unit buttons, each with a child "thumb"
  SceneNode* menuContainer = nullptr;  // child "menu": the row of "menu0".."menu4"
  SceneNode* videoContainer = nullptr;
  SceneNode* gateContainer = nullptr;  // the audio player is made under it
  SceneNode* contentTarget = nullptr;  // child "Flashcards" carries the FlashCard deck
  SceneNode* top = nullptr;
  UiText* guideUnitTxt = nullptr;
  SceneNode* scrollbar = nullptr;

  static constexpr float kTopRaise = 192;       // top bar raised by this above its resting place while the gate is shown
  static constexpr float kUnitShownY = 190;     // unit list position when shown
  static constexpr float kMenuShownY = 125;     // unit menu position when shown
  static constexpr double kHiddenFactor = 1.2;  // panels hide at +-1.2 x screen height
  static constexpr float kMoveSeconds = 1;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr int kUnitThumbs = 12;
  static constexpr float kMenuPaddingWithoutChant = -311;
  static constexpr size_t kButtonPrefix = 4;    // unit and menu buttons: their number follows this many characters

  void awake() override;
  void start() override;

  // [Bound to buttons]
  void clickContentsButton();
  void clickUnitButton(SceneNode* target);
  void clickMenuButton(SceneNode* target);
  void moveUnit();
  void clickLogo();
  void clickTheme();
  void startAudioPlayer();
  void closeVideo();
  void closeFlashcards();

  // [Internal]
  /// Lays the panels out for the unit list: both below the screen, the top bar raised, thumbnails loaded.
  void baseSetting();
  /// Brings the unit list in and the top bar down.
  void startMotion();
  /// Opens the menu of unit `clickIndex` (from 1).
  void clickUnitButtonAct(int clickIndex);
  /// From the unit list to the unit menu; at once while reopening after a game.
  void moveMenu();

  /// 1.2 x the screen height: the position above the screen (below it when negated). The gate's
  /// cover waits there too.
  static float hiddenY();

  static void describe(ComponentTypeBuilder<MainScript>& t);

 private:
  float topShownY_ = 0;  // the top bar's resting height, as authored (read at creation)

  /// The unit list in and the unit menu out, over 1 s; `method` names the caller in log lines.
  void showUnitList(const char* method);
};
