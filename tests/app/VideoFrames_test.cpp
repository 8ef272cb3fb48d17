// While a video plays on the app's video screen, the window presents once per new picture and
// not in between (the engine runs faster than the video's rate, and the top bar's pulse under the
// video screen is out of sight), and after each it may sleep until the next; paused, it presents
// nothing. The window is modelled by an offscreen renderer that draws what the window loop would
// present.

#include <gtest/gtest.h>

#include "app/AppRun.h"
#include "app/Script.h"
#include "app/SceneFrame.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"
#include "platform/widgets/VideoSurface.h"
#include "platform/media/MoviePlayer.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/UiRenderer.h"

namespace {

TEST(VideoFrames, APlayingVideoPresentsOncePerNewPictureAndAPausedOneNothing) {
  RunOptions o;
  o.content = DEMO_CONTENT;
  auto engine = startApp(o, std::make_unique<FixedClock>(1.0 / 60.0), nullptr);
  // The story video of unit 3, as the tour opens it; the tap on the picture plays it.
  ScriptRunner(*engine, nullptr).run(parseScript("wait 2.2\n"
                                                 "tap Gate/contentBtn\n"
                                                 "wait 1.3\n"
                                                 "tap Canvas/UnitContainer/scroll/unitContent/unit2\n"
                                                 "wait 1.3\n"
                                                 "tap Canvas/MenuContainer/menu/menu1\n"
                                                 "wait 1.6\n"
                                                 "tap Overlay/videoContainer/videoImage\n"
                                                 "wait 0.5\n"));
  SceneNode* image = engine->find("Overlay/videoContainer/videoImage");
  ASSERT_NE(image, nullptr);
  MoviePlayer* player = image->get<MoviePlayer>();
  VideoSurface* surface = image->get<VideoSurface>();
  ASSERT_TRUE(player && surface);
  ASSERT_TRUE(player->isPlaying());
  ASSERT_EQ(player->frameRate(), 25.0);
  Offscreen window(1280, 800, appFontFiles(o.content));
  ASSERT_TRUE(window.ok());
  // What the window loop does after a step: a changed frame is presented unless what it shows
  // is what the window already shows.
  DrawList list;
  auto present = [&] {
    if (!engine->frameChanged()) return false;
    const CanvasView view = writeSceneFrame(window.ui(), engine->sceneRoot(), engine->config().screenSize, list);
    return window.ui().drawIfChanged(list, view);
  };
  present();

  // Three seconds at 60 engine frames a second: 75 pictures, each presented in its own frame.
  int presents = 0, pictures = 0, presentsWithoutPicture = 0, busyStill = 0, busyAfterPicture = 0;
  SceneNode* pulse = engine->find("Canvas/Top/themeBtn");  // a loop animation under the video screen
  ASSERT_NE(pulse, nullptr);
  for (int i = 0; i < 180; ++i) {
    uint64_t serial = surface->serial();
    Vec3 pulseScale = pulse->localScale();
    engine->step();
    bool picture = surface->serial() != serial;
    pictures += picture;
    bool shown = present();
    presents += shown;
    presentsWithoutPicture += shown && !picture;
    // A frame that showed nothing new lets the window sleep, at most until the next picture.
    busyStill += !shown && !(engine->dueIn() > 0 && engine->dueIn() <= 1.0 / 25 + 1e-9);
    // Nor does one that showed a new picture and what follows it (the slider, the time), unless
    // the loop animation moved in it too (it may move again in the next frame).
    bool pulseMoved = pulse->localScale().x != pulseScale.x;
    busyAfterPicture += shown && !pulseMoved && !(engine->idleFor() > 0 && engine->idleFor() <= 1.0 / 25 + 1e-9);
  }
  EXPECT_NEAR(pictures, 75, 1);
  EXPECT_EQ(presents, pictures);
  EXPECT_EQ(presentsWithoutPicture, 0);
  EXPECT_EQ(busyStill, 0);
  EXPECT_EQ(busyAfterPicture, 0);

  // Paused with the controls shown, after the frame of the tap: nothing presents.
  player->pause();
  for (int i = 0; i < 3; ++i) {
    engine->step();
    present();
  }
  presents = 0;
  for (int i = 0; i < 60; ++i) {
    engine->step();
    presents += present();
  }
  EXPECT_EQ(presents, 0);
}

}  // namespace
