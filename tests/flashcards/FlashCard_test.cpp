/*
 * Runs the flash-card deck through opening, paging, flipping, sound, missing media and closing on
 * the fixture's Main scene. startMotion lays out cards and dots for BookInfo's static unit number,
 * a scheduled actCircle then brings card 0 to the centre, and outContent closes the deck, whose
 * old cards stay children until the frame ends. The tests call the deck directly, through
 * MainScript or by taps, let the fixed clock run, and read positions, rotations, colours and log
 * lines. Checks made before settle() see what a click does at once; those after it see where the
 * motions end.
 */
#include "flashcards/FlashCard.h"

#include <cmath>

#include "tests/flashcards/DeckTest.h"
#include "main/MainScript.h"
#include "platform/draw/Camera.h"

// Half a turn's sine of the largest tilt: |oriRotate.z| never exceeds it.
static const float kMaxHalfTiltSine = std::sin(10 * kDegToRad);

// For a turn about z alone, q.z is the sine of half the angle: 0.1736 is sin 10, which gives 20
// degrees. With x or y parts the result would not be the tilt, so the tests also check that those
// are zero.
static float tiltDegreesOf(Quat q) { return 2 * std::asin(q.z) * kRadToDeg; }

TEST_F(DeckTest, TemplatesLoadWithEveryReferenceFilled) {
  // Any log line that begins with Prefabs/ fails the test; position 0 keeps rfind from matching
  // further along the line.
  for (const std::string& line : engine->log().lines()) EXPECT_NE(line.rfind("Prefabs/", 0), 0u) << line;
  EXPECT_NE(deck->prevBtn, nullptr);
  EXPECT_NE(deck->nextBtn, nullptr);
  EXPECT_NE(deck->circleContainer, nullptr);
  EXPECT_NE(deck->container, nullptr);
  EXPECT_NE(deck->wordAudio, nullptr);
  ASSERT_NE(deck->flipAudio, nullptr);
  ASSERT_NE(deck->cardAudio, nullptr);
  EXPECT_TRUE(deck->flipAudio->hasClip());
  EXPECT_TRUE(deck->cardAudio->hasClip());
  EXPECT_EQ(deck->gapW, 2208);
  EXPECT_EQ(deck->cardContainerRectHeight, 600);
  // Hidden until opened, the flip button too.
  EXPECT_EQ(deck->node().localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(deck->rotateBtn->localScale(), (Vec3{0, 0, 0}));
}

TEST_F(DeckTest, OpeningLaysOutTheRowOfCardsAndDots) {
  open(2);
  ASSERT_EQ(deck->itemTotal, 4);
  // The spacing is gapW over the word count, 2208 / 4 = 552. The first home is -2208 / 2 + 200 =
  // -904, and each further card adds 552, up to 752.
  const float homesX[] = {-904, -352, 200, 752};
  const char* words[] = {"cat", "dog", "fish", "bird"};
  // The tilts are random, so one card's z part is kept to show that the others do not all share
  // it. The fixture's fixed seed makes the outcome repeatable.
  float firstTilt = 0;
  bool tiltsDiffer = false;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    SceneNode* c = card(i);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "card" + std::to_string(i));
    EXPECT_EQ(c->localPosition(), (Vec3{homesX[i], -600, 0}));
    EXPECT_EQ(cardOf(i)->oriPos, c->localPosition());
    EXPECT_FALSE(cardOf(i)->flipFlag);
    // Every new card went to the front of the list: card 0 is last, drawn over the rest.
    EXPECT_EQ(c->siblingIndex(), 3 - i);
    EXPECT_EQ(c->find("back/Text")->get<UiText>()->text, words[i]);
    auto& picture = c->find("front/edge/imgTarget")->get<UiImage>()->sprite;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name, std::string("book4/u2/") + words[i]);
    EXPECT_TRUE(engine->log().contains(std::string("book4/u2") + words[i]));

    // Tilted about z alone, by up to 20 degrees; oriRotate keeps the quaternion's parts.
    Quat q = c->localRotation();
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_LE(std::fabs(tiltDegreesOf(q)), 20.001f);
    expectNear(cardOf(i)->oriRotate, {0, 0, q.z}, 1e-6f);
    // oriRotate holds a quaternion part, not degrees, so its limit is sin 10 = 0.1736 rather than
    // 20.
    EXPECT_LE(std::fabs(cardOf(i)->oriRotate.z), kMaxHalfTiltSine + 1e-6f);
    if (i == 0) firstTilt = q.z;
    else tiltsDiffer = tiltsDiffer || q.z != firstTilt;

    SceneNode* d = dot(i);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name(), "cir" + std::to_string(i));
    EXPECT_EQ(d->localPosition(), (Vec3{100.0f * i, 0, 0}));
    EXPECT_EQ(d->localScale(), (Vec3{0.7f, 0.7f, 1}));
    EXPECT_EQ(dotColor(i), FlashCard::kDotHome);
  }
  EXPECT_TRUE(tiltsDiffer);
  EXPECT_TRUE(deck->cardAudio->isPlaying());
  EXPECT_FALSE(deck->prevBtn->activeSelf());
  EXPECT_TRUE(deck->nextBtn->activeSelf());
}

TEST_F(DeckTest, TheHomeYellowIsTheDotsFirstColour) {
  EXPECT_EQ(FlashCard::kDotHome, (Color{219 / 255.0f, 185 / 255.0f, 0, 1}));
  // Floats between 0.5 and 1 lie about 6e-8 apart, so a tolerance of 1e-7 allows a difference of
  // one step at most.
  EXPECT_NEAR(FlashCard::kDotHome.r, 0.85882354f, 1e-7f);
  EXPECT_NEAR(FlashCard::kDotHome.g, 0.7254902f, 1e-7f);
}

TEST_F(DeckTest, CardSpacingIsTheWidthOverTheWordCount) {
  // The same width spreads a unit of one word and one of four.
  open(1);
  // One word makes the spacing the whole 2208, yet the first home stays at -2208 / 2 + 200 = -904,
  // because only the later cards depend on the spacing.
  EXPECT_EQ(card(0)->localPosition(), (Vec3{-904, -600, 0}));
  // The deck must be closed before the next open, since startMotion adds no cards to an open one.
  // The step lets the old card leave.
  deck->outContent();
  engine->step();
  deck->gapW = 1000;
  open(2);
  // With a width of 1000 the spacing is 1000 / 4 = 250, which puts the homes at -300, -50, 200 and
  // 450.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(card(i)->localPosition().x, 250.0f * i - 500 + 200);
}

TEST_F(DeckTest, TheCurrentCardFliesToTheCentreAfterAFifthOfASecond) {
  open(2);
  // At 0.15 s the fifth of a second is not yet over, so card 0 still lies in the row and its dot
  // is still yellow. The 0.07 s that follow bring the time to 0.22 s, early in the flight.
  engine->runFor(0.15);
  EXPECT_EQ(card(0)->localPosition(), cardOf(0)->oriPos);
  EXPECT_EQ(dotColor(0), FlashCard::kDotHome);
  engine->runFor(0.07);  // the scheduled actCircle has run
  EXPECT_EQ(dotColor(0), (Color{1, 1, 1, 1}));
  EXPECT_EQ(card(0)->siblingIndex(), 3);
  EXPECT_LT(std::fabs(card(0)->localPosition().y), 600);
  EXPECT_GT(deck->node().localScale().x, 0.5f);  // growing
  EXPECT_EQ(deck->rotateBtn->localScale(), (Vec3{0, 0, 0}));

  settle();
  expectNear(card(0)->localPosition(), {0, 0, 0});
  EXPECT_EQ(card(0)->localRotation(), (Quat{}));
  expectNear(dot(0)->localScale(), {1, 1, 1});
  EXPECT_EQ(deck->node().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(deck->rotateBtn->localScale(), (Vec3{1, 1, 1}));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(card(i)->localPosition(), cardOf(i)->oriPos) << i;
  EXPECT_EQ(flipIcon(), "flashcard/flip1");
}

TEST_F(DeckTest, PagingSendsTheOldCardHomeWithANewTilt) {
  open(2);
  settle();
  // No frame runs between the two clicks, so the second one interrupts moves that have only just
  // been started; the deck must still end with card 2 upright in the centre.
  deck->clickNext();
  deck->clickNext();
  settle();
  ASSERT_EQ(deck->index, 2);
  Quat tiltBefore = card(2)->localRotation();  // upright in the centre
  EXPECT_EQ(tiltBefore, (Quat{}));
  float laidOutTilt = cardOf(2)->oriRotate.z;

  deck->clickNext();
  EXPECT_EQ(deck->index, 3);
  // oldIndex has caught up with index by the time the click returns; it does not hold 2, the card
  // just left.
  EXPECT_EQ(deck->oldIndex, 3);
  EXPECT_EQ(dotColor(2), FlashCard::kDotHome);  // at once
  EXPECT_EQ(dotColor(3), (Color{1, 1, 1, 1}));
  EXPECT_EQ(card(3)->siblingIndex(), 3);
  EXPECT_TRUE(deck->cardAudio->isPlaying());
  settle();

  expectNear(card(2)->localPosition(), cardOf(2)->oriPos);
  Quat home = card(2)->localRotation();
  EXPECT_NEAR(home.x, 0, 1e-6f);
  EXPECT_NEAR(home.y, 0, 1e-6f);
  EXPECT_LE(std::fabs(tiltDegreesOf(home)), 20.001f);
  // Were the old tilt reused, z would equal the part saved before the click. The fixed seed keeps
  // the new random tilt from matching it by chance in some runs.
  EXPECT_NE(home.z, laidOutTilt);  // a new tilt, not the one it was laid out with
  // The way back scales all three axes, so z ends at 0.7 too, whereas a freshly laid-out dot has a
  // z scale of 1.
  expectNear(dot(2)->localScale(), {0.7f, 0.7f, 0.7f});
  expectNear(card(3)->localPosition(), {0, 0, 0});
  EXPECT_EQ(card(3)->localRotation(), (Quat{}));
  expectNear(dot(3)->localScale(), {1, 1, 1});
  EXPECT_EQ(flipIcon(), "flashcard/flip1");
}

TEST_F(DeckTest, ArrowsHideAtTheEnds) {
  struct Step {
    bool forward;  // the next arrow, else the previous one
    int index;
    bool prev, next;
  };
  // The rows walk from card 0 to the last card and back. The previous arrow is missing only at
  // index 0 and the next arrow only at index 3, the last of four cards.
  const Step steps[] = {
      {true, 1, true, true},  {true, 2, true, true},  {true, 3, true, false},
      {false, 2, true, true}, {false, 1, true, true}, {false, 0, false, true},
  };
  open(2);
  EXPECT_FALSE(deck->prevBtn->activeSelf());
  EXPECT_TRUE(deck->nextBtn->activeSelf());
  for (const Step& s : steps) {
    if (s.forward) deck->clickNext();
    else deck->clickPrev();
    engine->step();
    SCOPED_TRACE(s.index);
    EXPECT_EQ(deck->index, s.index);
    EXPECT_EQ(deck->prevBtn->activeSelf(), s.prev);
    EXPECT_EQ(deck->nextBtn->activeSelf(), s.next);
  }
}

TEST_F(DeckTest, AOneCardDeckShowsNextAndStaysOnItsCard) {
  open(1);
  settle();
  EXPECT_FALSE(deck->prevBtn->activeSelf());
  // Index 0 is both the first and the last card here. The arrows follow the first-card case, so
  // next stays visible although there is no further card.
  EXPECT_TRUE(deck->nextBtn->activeSelf());
  // Opening the deck started this sound, so it is stopped first; isPlaying below then shows that
  // the click itself played it.
  deck->cardAudio->stop();
  deck->clickNext();
  EXPECT_EQ(deck->index, 0);
  EXPECT_TRUE(deck->cardAudio->isPlaying());
  settle();
  expectNear(card(0)->localPosition(), {0, 0, 0});
  EXPECT_EQ(card(0)->localRotation(), (Quat{}));
  EXPECT_EQ(dotColor(0), (Color{1, 1, 1, 1}));
  EXPECT_FALSE(deck->prevBtn->activeSelf());
  EXPECT_TRUE(deck->nextBtn->activeSelf());
}

TEST_F(DeckTest, TheFlipButtonTurnsTheCardOverAndBack) {
  open(2);
  settle();
  // The log's length is noted so that linesSince returns just what the click writes, in order.
  size_t mark = engine->log().lines().size();
  deck->clickRotate();
  EXPECT_EQ(linesSince(mark), (std::vector<std::string>{"clickRotate", "clickFlipBack"}));
  EXPECT_TRUE(deck->flipAudio->isPlaying());
  EXPECT_TRUE(cardOf(0)->flipFlag);
  EXPECT_EQ(flipIcon(), "flashcard/flip2");
  engine->runFor(0.05);
  Quat turning = card(0)->localRotation();
  // For a turn about y, |y| is the sine of half the angle: 0 at the start and 1 after half a turn.
  // A value between the limits shows the card on its way.
  EXPECT_GT(std::fabs(turning.y), 0.05f);  // turning about y, not jumping
  EXPECT_LT(std::fabs(turning.y), 0.99f);
  settle();
  Quat back = card(0)->localRotation();
  // Half a turn gives |y| = sin 90 = 1. The sign is left open because a quaternion and its
  // negative describe the same rotation.
  EXPECT_NEAR(std::fabs(back.y), 1, 1e-5f);
  EXPECT_EQ(childName(*card(0), 3), "back");

  mark = engine->log().lines().size();
  deck->clickRotate();
  EXPECT_EQ(linesSince(mark), (std::vector<std::string>{"clickRotate", "clickFlipFront"}));
  EXPECT_FALSE(cardOf(0)->flipFlag);
  EXPECT_EQ(flipIcon(), "flashcard/flip1");
  settle();
  // Ends at the Euler angles given by oriRotate's parts: a fraction of a degree, practically upright.
  Quat front = card(0)->localRotation();
  Quat expected = quatFromEuler(cardOf(0)->oriRotate);
  // A dot product of 1 or -1 means the same rotation, hence the absolute value. The leading :: is
  // needed because the fixture's own dot(int) would otherwise hide the quaternion function.
  EXPECT_NEAR(std::fabs(::dot(front, expected)), 1, 1e-6f);
  EXPECT_EQ(childName(*card(0), 3), "front");
}

TEST_F(DeckTest, PagingAwayFromATurnedCardLetsTheNextFlipTurnIt) {
  open(2);
  settle();
  deck->clickRotate();
  settle();
  // Going on and straight back must clear card 0's flipFlag. If the flag stayed set, the next flip
  // would log clickFlipFront and turn a card that already shows its front.
  deck->clickNext();
  deck->clickPrev();
  settle();
  EXPECT_EQ(childName(*card(0), 3), "front");
  EXPECT_FALSE(cardOf(0)->flipFlag);
  size_t mark = engine->log().lines().size();
  deck->clickRotate();
  EXPECT_EQ(linesSince(mark), (std::vector<std::string>{"clickRotate", "clickFlipBack"}));
}

TEST_F(DeckTest, TheSoundButtonSaysTheCurrentWord) {
  open(2);
  settle();
  deck->clickSound();
  EXPECT_TRUE(engine->log().contains("book4/u2/cat.mp3"));
  EXPECT_TRUE(deck->wordAudio->hasClip());
  EXPECT_TRUE(deck->wordAudio->isPlaying());
  // The same whichever face is up.
  deck->clickNext();
  // Card 1 is turned over while it is still flying in, so its back is up when the sound button is
  // pressed.
  deck->clickRotate();
  settle();
  deck->clickSound();
  EXPECT_TRUE(engine->log().contains("book4/u2/dog.mp3"));
  EXPECT_TRUE(deck->wordAudio->isPlaying());
}

TEST_F(DeckTest, AMissingSoundLeavesTheWordAudioSilent) {
  open(4);
  settle();
  // The word with a sound comes first so that wordAudio already holds a clip. Moving to ghost must
  // then clear that clip, or the button would say the wrong word.
  deck->clickNext();
  deck->clickSound();  // "ice cream" has a sound
  EXPECT_TRUE(engine->log().contains("book4/u4/ice cream.mp3"));
  EXPECT_TRUE(deck->wordAudio->isPlaying());
  deck->clickPrev();
  deck->clickSound();  // "ghost" has none
  EXPECT_TRUE(engine->log().contains("book4/u4/ghost.mp3"));
  EXPECT_TRUE(engine->log().contains("no sound clip \"book4/u4/ghost\""));
  EXPECT_FALSE(deck->wordAudio->hasClip());
  EXPECT_FALSE(deck->wordAudio->isPlaying());
}

TEST_F(DeckTest, AMissingPictureLeavesTheCardWithItsWord) {
  open(4);
  EXPECT_TRUE(engine->log().contains("ResourceStore: no sprite \"book4/u4/ghost\""));
  // The missing sprite leaves the image empty; the card is still built, with its word on the back,
  // and still flies to the centre below.
  EXPECT_FALSE(card(0)->find("front/edge/imgTarget")->get<UiImage>()->sprite);
  EXPECT_EQ(card(0)->find("back/Text")->get<UiText>()->text, "ghost");
  // A word with a space is looked up as written.
  ASSERT_TRUE(card(1)->find("front/edge/imgTarget")->get<UiImage>()->sprite);
  EXPECT_EQ(card(1)->find("back/Text")->get<UiText>()->text, "ice cream");
  settle();
  expectNear(card(0)->localPosition(), {0, 0, 0});
}

TEST_F(DeckTest, AUnitWithoutWordsOpensAnEmptyDeck) {
  open(3);
  EXPECT_EQ(deck->itemTotal, 0);
  EXPECT_TRUE(deck->cardAudio->isPlaying());
  EXPECT_FALSE(deck->prevBtn->activeSelf());
  EXPECT_TRUE(deck->nextBtn->activeSelf());
  settle();
  EXPECT_EQ(deck->node().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(deck->container->childCount(), 0u);
  EXPECT_EQ(deck->circleContainer->childCount(), 0u);

  size_t mark = engine->log().lines().size();
  deck->clickRotate();
  // With no card to turn, clickRotate logs its own name and goes no further: no flip line follows
  // and no flip sound plays.
  EXPECT_EQ(linesSince(mark), (std::vector<std::string>{"clickRotate"}));
  EXPECT_FALSE(deck->flipAudio->isPlaying());
  deck->clickSound();
  EXPECT_FALSE(deck->wordAudio->isPlaying());

  // Paging changes nothing a child sees or hears: one log line per press.
  deck->cardAudio->stop();
  struct Case {
    bool next;  // the next arrow, else the previous one
    const char* line;
  } cases[] = {{true, "FlashCard.clickNext: the deck has no cards"},
               {false, "FlashCard.clickPrev: the deck has no cards"},
               {true, "FlashCard.clickNext: the deck has no cards"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mark = engine->log().lines().size();
    if (c.next) deck->clickNext();
    else deck->clickPrev();
    // Exactly one line is expected, so a page change that went on to log or load anything else
    // would fail here.
    EXPECT_EQ(linesSince(mark), (std::vector<std::string>{c.line}));
    settle();
    EXPECT_EQ(deck->index, 0);
    EXPECT_FALSE(deck->cardAudio->isPlaying());
    EXPECT_FALSE(deck->prevBtn->activeSelf());
    EXPECT_TRUE(deck->nextBtn->activeSelf());
    EXPECT_EQ(deck->rotateBtn->localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(deck->container->childCount(), 0u);
  }
}

TEST_F(DeckTest, AUnitBeyondTheListLeavesTheDeckHiddenAndSilent) {
  expectLogContaining("FlashCard.startMotion: the content file has no unit ");
  // 5 is one past the fixture's four units and 0 is one before the first. The last value is the
  // smallest int, where subtracting one to get a zero-based position would overflow; it is written
  // as a difference because 2147483648 does not fit in an int.
  for (int unit : {5, 0, -2147483647 - 1}) {
    SCOPED_TRACE(unit);
    open(unit);
    EXPECT_TRUE(engine->log().contains("FlashCard.startMotion: the content file has no unit " + std::to_string(unit)));
    settle();
    EXPECT_EQ(deck->node().localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(deck->container->childCount(), 0u);
    EXPECT_EQ(deck->circleContainer->childCount(), 0u);
    EXPECT_FALSE(deck->cardAudio->isPlaying());
  }
}

TEST_F(DeckTest, ClosingAndReopeningStartsAtCardZero) {
  auto* main = mainCamera(*engine)->get<MainScript>();
  ASSERT_NE(main, nullptr);
  // clickMenuButton accepts a free node with this name, so the deck can be opened without finding
  // the real menu button in the scene.
  SceneNode flashButton("menu4");
  BookInfo::unitNumber = 2;
  main->clickMenuButton(&flashButton);
  settle();
  deck->clickNext();
  deck->clickNext();
  deck->clickRotate();
  settle();

  main->closeFlashcards();
  EXPECT_EQ(deck->node().localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(deck->index, 0);
  EXPECT_EQ(deck->oldIndex, 0);
  // The indexes are back at 0 as soon as the deck closes, but the cards and dots leave only when
  // the frame ends, so their counts are read after a step.
  engine->step();
  EXPECT_EQ(deck->container->childCount(), 0u);
  EXPECT_EQ(deck->circleContainer->childCount(), 0u);

  main->clickMenuButton(&flashButton);
  EXPECT_EQ(deck->container->childCount(), 4u);
  EXPECT_FALSE(deck->prevBtn->activeSelf());
  settle();
  expectNear(card(0)->localPosition(), {0, 0, 0});
  EXPECT_EQ(dotColor(0), (Color{1, 1, 1, 1}));
  // Card 2 was current and turned over when the deck closed. Its yellow dot and its place in the
  // row show that nothing of that was carried over.
  EXPECT_EQ(dotColor(2), FlashCard::kDotHome);
  expectNear(card(2)->localPosition(), cardOf(2)->oriPos);
  EXPECT_EQ(flipIcon(), "flashcard/flip1");
  EXPECT_EQ(deck->node().localScale(), (Vec3{1, 1, 1}));
}

// Closing while the deck still opens drops the opening's pending growth and actCircle, so no
// empty panel comes back to full size.
TEST_F(DeckTest, ClosingWhileOpeningKeepsTheDeckClosed) {
  // The times fall at different stages of the opening: 0.0 before any frame has run, 0.19 and 0.21
  // on either side of the fifth of a second after which actCircle is due, and the later ones while
  // things still move.
  for (double after : {0.0, 0.1, 0.19, 0.21, 0.3, 0.49}) {
    SCOPED_TRACE(after);
    open(2);
    engine->runFor(after);
    deck->outContent();
    // The wait is longer than a whole opening, so a growth or call left over from it would have
    // shown its effect by now.
    engine->runFor(1.5);
    EXPECT_EQ(deck->node().localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(deck->rotateBtn->localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(deck->container->childCount(), 0u);
    EXPECT_EQ(deck->circleContainer->childCount(), 0u);
    EXPECT_FALSE(engine->scheduler().pending(*deck, "actCircle"));
  }
}

TEST_F(DeckTest, ClosingAndReopeningInOneFrameBuildsOneFreshDeck) {
  open(2);
  settle();
  deck->clickNext();
  deck->outContent();
  open(2);  // the old cards are still children until the frame ends
  // New cards go to the front of the list, ahead of the four that are leaving. Card 0 was added
  // first and pushed back by the other three, so it stands at 3 and the old cards follow at 4 to
  // 7.
  EXPECT_EQ(card(0)->siblingIndex(), 3);
  engine->step();
  EXPECT_EQ(deck->container->childCount(), 4u);
  EXPECT_EQ(deck->circleContainer->childCount(), 4u);
  settle();
  expectNear(card(0)->localPosition(), {0, 0, 0});
  EXPECT_EQ(dotColor(0), (Color{1, 1, 1, 1}));
  EXPECT_EQ(dotColor(1), FlashCard::kDotHome);
}

// A quick second tap on the menu's flash-card button reaches it again while the deck grows in.
TEST_F(DeckTest, ASecondOpeningOfAnOpenDeckAddsNoCards) {
  auto* main = mainCamera(*engine)->get<MainScript>();
  ASSERT_NE(main, nullptr);
  SceneNode flashButton("menu4");
  BookInfo::unitNumber = 2;
  // The second tap comes in the same frame, before actCircle, during the first card's flight, and
  // after all motion has ended.
  for (double gap : {0.0, 0.1, 0.3, 1.5}) {
    SCOPED_TRACE(gap);
    main->clickMenuButton(&flashButton);
    engine->runFor(gap);
    main->clickMenuButton(&flashButton);
    EXPECT_TRUE(logged("FlashCard.startMotion: the deck is open already"));
    settle();
    EXPECT_EQ(deck->container->childCount(), 4u);
    EXPECT_EQ(deck->circleContainer->childCount(), 4u);
    expectNear(card(0)->localPosition(), {0, 0, 0});
    EXPECT_EQ(deck->node().localScale(), (Vec3{1, 1, 1}));
    // The deck is closed and its cards are gone before the next gap is tried, so each round opens
    // it afresh.
    main->closeFlashcards();
    engine->step();
  }
  // Closed, it opens again.
  main->clickMenuButton(&flashButton);
  engine->step();
  EXPECT_EQ(deck->container->childCount(), 4u);
}

TEST_F(DeckTest, TheDecksButtonsAreBoundInItsTemplate) {
  open(2);
  settle();
  // A tap sends a pointer press and release through the input, so the index changes only if the
  // button in the template is bound to the deck. Calling clickNext directly would not show that.
  tap(*deck->nextBtn);
  EXPECT_EQ(deck->index, 1);
  tap(*deck->prevBtn);
  EXPECT_EQ(deck->index, 0);
  settle();  // the flip button pops in again after a page change
  size_t mark = engine->log().lines().size();
  tap(*deck->rotateBtn);
  EXPECT_EQ(linesSince(mark), (std::vector<std::string>{"clickRotate", "clickFlipBack"}));
  tap(*deck->node().findChild("soundBtn"));
  EXPECT_TRUE(engine->log().contains("book4/u2/cat.mp3"));

  // Its own close button reloads the main scene, where the deck starts hidden again.
  tap(*deck->node().findChild("closeBtn"));
  auto& history = engine->sceneHistory();
  // The history needs the Main loaded by the fixture plus the Loading and Main of the reload,
  // three entries at least, before the one next to last is read.
  ASSERT_GE(history.size(), 3u);
  EXPECT_EQ(history[history.size() - 2], "Loading");
  EXPECT_EQ(history.back(), "Main");
  // The step runs the new deck's start call, which hides it. The fixture's deck pointer still
  // refers to the replaced scene, so the new deck is looked up by its path.
  engine->step();
  auto* fresh = engine->find("Overlay/contentTarget/Flashcards")->get<FlashCard>();
  EXPECT_EQ(fresh->node().localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(fresh->container->childCount(), 0u);
}

// A unit of 500 words opens a deck of BookInfo::kMaxWords cards, with one line saying so.
TEST_F(DeckTest, AUnitOfTooManyWordsOpensABoundedDeck) {
  expectLog("FlashCard.startMotion: unit 1 has 500 words; the first 100 are used");
  expectLog("wordsOfUnit: unit 1 has 500 words; the first 100 are used");
  expectLogContaining("ResourceStore: no sprite \"book4/u1/w");
  std::string xml = "<data><unit>";
  for (int i = 0; i < 500; ++i) xml += "<word>w" + std::to_string(i) + "</word>";
  xml += "</unit></data>";
  // BookInfo's document and lists are static, so parsing this text and selecting its units
  // replaces the fixture's content without loading the scene again.
  ASSERT_TRUE(BookInfo::xmlDoc.loadXml(xml));
  BookInfo::unitnodes = BookInfo::xmlDoc.selectNodes("data/unit");
  open(1);
  EXPECT_EQ(deck->itemTotal, BookInfo::kMaxWords);
  EXPECT_EQ(deck->container->childCount(), size_t(BookInfo::kMaxWords));
  EXPECT_EQ(deck->circleContainer->childCount(), size_t(BookInfo::kMaxWords));
  EXPECT_TRUE(engine->log().contains("FlashCard.startMotion: unit 1 has 500 words; the first 100 are used"));
  // wordsOfUnit applies the limit by itself and logs its own line, so a caller other than the deck
  // also gets at most 100 words.
  EXPECT_EQ(BookInfo::wordsOfUnit(BookInfo::unitnodes, 1)->size(), size_t(BookInfo::kMaxWords));
  EXPECT_TRUE(engine->log().contains("wordsOfUnit: unit 1 has 500 words; the first 100 are used"));
}
