/*
 * Hands made-up SDL events to an SdlInput and checks the pointers and keys that reach the Input
 * behind it, as well as whether the app is away or asked to quit. The events of one feed make up
 * one frame: each is translated through the CanvasView into canvas units, then beginFrame makes
 * the result visible. Mouse and fingers share one set of pointer ids, and an event that SDL made
 * from the other device is dropped, so that one press counts once.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "platform/scene/Input.h"
#include "platform/sdl/SdlHeaders.h"

namespace {

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's pixels. The default
// device is an ordinary one; what matters is that it is not SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event keyDown(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// Both objects keep their state from one feed to the next, so a test can follow a press over
// several frames. An empty feed passes a frame without events, which lets an ended touch go.
struct Pump {
  SdlInput sdl;
  Input input;
  CanvasView view{{2560, 1600}, {1280, 800}};
  void feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) sdl.handle(e, input, view);
    input.beginFrame();
  }
};

}  // namespace

TEST(SdlInput, ASwipedFingerIsOnePointerBeganMovedEndedAndItsMouseEchoIsDropped) {
  Pump p;
  // SDL sends a mouse event made from each touch; they must not count a second time.
  p.feed({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(p.input.touchCount(), 1);
  EXPECT_EQ(p.input.touches()[0].id, 0);
  EXPECT_EQ(p.input.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(p.input.touches()[0].position, (Vec2{0, 0}));

  // In the 1280 x 800 window, (0.75, 0.25) is pixel (960, 200), the same place as the mouse echo.
  p.feed({finger(SDL_FINGERMOTION, 3, 0.75f, 0.25f), mouseMotion(960, 200, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(p.input.touchCount(), 1);
  EXPECT_EQ(p.input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(p.input.touches()[0].position, (Vec2{640, 400}));  // window (960, 200) in canvas units

  p.feed({finger(SDL_FINGERUP, 3, 0.75f, 0.25f), mouseButton(SDL_MOUSEBUTTONUP, 960, 200, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(p.input.touchCount(), 1);
  EXPECT_EQ(p.input.touches()[0].phase, TouchPhase::Ended);
  p.feed({});
  EXPECT_EQ(p.input.touchCount(), 0);
}

TEST(SdlInput, TheMouseIsPointerZeroInCanvasUnitsThroughTheLetterbox) {
  Pump p;
  p.view.windowSize = {1000, 1000};  // canvas area from y 187.5 to 812.5
  p.feed({mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300, 0, SDL_BUTTON_RIGHT)});
  EXPECT_EQ(p.input.touchCount(), 0) << "hovering and other buttons are no pointer";
  // The width decides the scale: 1000 / 2560 = 0.390625 pixels per unit. Row 188 is 312 pixels
  // above the centre, and 312 / 0.390625 = 798.72 units.
  p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 188)});
  ASSERT_EQ(p.input.touchCount(), 1);
  EXPECT_NEAR(p.input.touches()[0].position.x, 0, 1e-3);
  EXPECT_NEAR(p.input.touches()[0].position.y, 798.72, 1e-2);
  EXPECT_TRUE(p.input.getButtonDown("Fire1"));
  p.feed({mouseMotion(0, 500)});
  EXPECT_NEAR(p.input.touches()[0].position.x, -1280, 1e-3);
  EXPECT_NEAR(p.input.touches()[0].position.y, 0, 1e-3);
  p.feed({mouseButton(SDL_MOUSEBUTTONUP, 0, 500)});
  EXPECT_TRUE(p.input.getButtonUp("Fire1"));
}

TEST(SdlInput, TouchesMadeFromTheMouseAreDropped) {
  Pump p;
  // The reverse of the touch echo: here the mouse is the real device, so the finger is dropped and
  // the button is kept.
  p.feed({finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), mouseButton(SDL_MOUSEBUTTONDOWN, 640, 400)});
  EXPECT_EQ(p.input.touchCount(), 1);
}

TEST(SdlInput, FingersTakeTheLowestFreeIdSoTheFirstFingerIsPrimary) {
  Pump p;
  p.feed({finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f)});
  ASSERT_EQ(p.input.touchCount(), 2);
  EXPECT_EQ(p.input.touches()[0].id, 0);
  EXPECT_EQ(p.input.touches()[1].id, 1);
  p.feed({finger(SDL_FINGERUP, 100, 0.1f, 0.1f)});
  // Finger 100 ended in the frame before, so its id 0 is free again and goes to the new finger.
  // Finger 200 keeps id 1: a held pointer is not renumbered when a lower id falls free.
  p.feed({finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f)});
  ASSERT_NE(p.input.touch(0), nullptr);
  EXPECT_EQ(p.input.touch(0)->phase, TouchPhase::Began);
  EXPECT_EQ(p.input.touch(1)->phase, TouchPhase::Stationary);
}

TEST(SdlInput, EscapeAndTheBackKeyAreTheBackKeyButRepeatsAreNot) {
  Pump p;
  p.feed({keyDown(SDLK_ESCAPE)});
  EXPECT_TRUE(p.input.getKeyDown(Key::Escape));
  // The first press was over with its own frame, so only the repeat could make the key count as
  // down here.
  p.feed({keyDown(SDLK_ESCAPE, true)});
  EXPECT_FALSE(p.input.getKeyDown(Key::Escape));
  p.feed({keyDown(SDLK_AC_BACK)});
  EXPECT_TRUE(p.input.getKeyDown(Key::Escape));
  p.feed({keyDown(SDLK_RETURN), keyDown(SDLK_a)});
  EXPECT_TRUE(p.input.getKeyDown(Key::Return));
  EXPECT_FALSE(p.input.getKeyDown(Key::Escape));
}

TEST(SdlInput, LosingFocusCancelsTheHeldPointers) {
  Pump p;
  // Mouse and finger are held together as two pointers, so losing focus has more than one to
  // cancel.
  p.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  p.feed({focus});
  ASSERT_EQ(p.input.touchCount(), 2);
  for (const Touch& t : p.input.touches()) EXPECT_EQ(t.phase, TouchPhase::Cancelled);
  EXPECT_EQ(p.sdl.heldCount(), 0u);
  // The cancelled touches were reported for one frame and are gone in this one, and the late
  // release must not bring one back.
  p.feed({mouseButton(SDL_MOUSEBUTTONUP, 100, 100)});  // the release after the cancel is nothing
  EXPECT_EQ(p.input.touchCount(), 0);
}

// The steps come in pairs, away and back again. The last event, a moved window, has nothing to do
// with it and must leave the app as it was, not away.
TEST(SdlInput, FocusMinimisingAndTheAppsBackgroundSayWhetherTheAppIsAway) {
  struct Step {
    Uint32 type;
    Uint8 window;
    bool away;
  } steps[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},    {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},       {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, true},                {SDL_APP_DIDENTERFOREGROUND, 0, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
  };
  // One Pump takes all the steps, so each starts from the state the one before it left.
  Pump p;
  EXPECT_FALSE(p.sdl.inBackground());
  for (const Step& s : steps) {
    SDL_Event e{};
    e.type = s.type;
    e.window.event = s.window;
    p.feed({e});
    EXPECT_EQ(p.sdl.inBackground(), s.away) << "event " << s.type << "/" << int(s.window);
  }
}

TEST(SdlInput, QuitIsRemembered) {
  Pump p;
  EXPECT_FALSE(p.sdl.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The request is kept by the SdlInput, not the Input, so the beginFrame at the end of feed does
  // not clear it.
  p.feed({quit});
  EXPECT_TRUE(p.sdl.quitRequested());
}
