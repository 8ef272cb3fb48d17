#pragma once
// FlashCard: the flash-card deck, the node "Flashcards" under the main screen's contentTarget.
// It lives as long as the main scene and is hidden (scaled to 0) until the main screen calls
// startMotion(), which lays out one card per word of the chosen unit in a tilted row with a row of
// page dots and flies the current card to the centre; outContent() hides it again and destroys its
// cards and dots. The arrows page, the flip button turns the current card over, the sound button
// says its word. The deck owns its cards (children of `container`) and dots (of `circleContainer`).
//
// Lifecycle: start() measures the card area and hides the deck. Deferred work: the actCircle
// scheduled 0.2 s into an opening, and tweens (the deck grows for 0.5 s). outContent() drops that
// pending work too, so a deck closed while it opens stays closed.

#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"
#include "platform/io/Xml.h"

class SoundSource;

class FlashCard : public Component {
 public:
  // Filled in the scene, in this order (index, oldIndex, itemTotal and the lists are the deck's own).
  SceneNode* prevBtn = nullptr;          // hidden on the first card
  SceneNode* nextBtn = nullptr;          // hidden on the last card
  SceneNode* rotateBtn = nullptr;        // the flip button; its UiImage shows which face is up
  SceneNode* circleContainer = nullptr;  // holds the dots only, dot i at child position i
  SceneNode* cardContainer = nullptr;    // the card area; only its rectangle's height is used
  SceneNode* container = nullptr;        // holds the cards only
  int oldIndex = 0;
  int index = 0;
  float gapW = 2208;  // width over which the row of cards is spread
  int itemTotal = 0;
  std::optional<XmlNodeList> unitnodes;
  XmlNodeList currentNodes;  // the unit's `word` elements; card i shows word i
  SoundSource* wordAudio = nullptr;
  SoundSource* flipAudio = nullptr;
  SoundSource* cardAudio = nullptr;  // the deck sound: on opening and on every page change
  float cardContainerRectHeight = 0;

  static constexpr float kMaxTilt = 20;            // cards in the row lean by up to this, in degrees
  static constexpr float kRowShiftX = 200;         // the row starts this far right of -gapW / 2
  static constexpr float kRowDropY = 300;          // the row sits this far below half the card area
  static constexpr float kDotSpacing = 100;
  static constexpr float kDotRestScale = 0.7f;
  static constexpr float kActCircleDelay = 0.2f;   // the current card leaves the row this late
  static constexpr float kMoveSeconds = 1;         // card and dot moves, flips
  static constexpr float kOpenSeconds = 0.5f;      // the deck grows to full size
  static constexpr float kFlipPopDelay = 0.5f;     // the flip button pops in this long after a page change
  static constexpr Color kDotHome{219 / 255.0f, 185 / 255.0f, 0, 1};

  void start() override;

  // [Called by the main screen]
  /// Lays out and opens the deck for the BookState's unit, at card `index` (0 after outContent).
  void startMotion();
  /// Hides the deck, goes back to card 0 and destroys the cards and dots.
  void outContent();

  // [Bound to buttons]
  void clickPrev();
  void clickNext();
  /// Leaves by reloading the main scene.
  void clickClose();
  /// Turns the current card over, to its back or to its front.
  void clickRotate();
  /// Says the current card's word.
  void clickSound();

  // [Internal]
  /// Brings card `index` and its dot to the front; sends card `oldIndex` home with a new tilt.
  void actCircle();
  void arrowControl();
  void clickFlipBack();
  void clickFlipFront();
  /// Shows "flashcard/flip1" for "front", "flashcard/flip2" for anything else.
  void changeFlipIcon(const std::string& direction);

  /// The card named "card" + i under `container` (cards being destroyed do not count).
  SceneNode* cardAt(int i) const;
  /// The dot at child position i of `circleContainer`, counting live dots only.
  SceneNode* dotAt(int i) const;

  static void describe(ComponentTypeBuilder<FlashCard>& t);

 private:
  bool opened_ = false;  // startMotion laid the deck out and no outContent has closed it since

  /// Both arrows: `newIndex` becomes current. `method` names the log line of a deck without cards.
  void page(int newIndex, const char* method);
};
