// The media system belongs to its engine, as the resource store does: one clip cache and one
// sound output per engine, kept across scene switches and gone with the engine.

#include "platform/media/MediaSystem.h"

#include <gtest/gtest.h>

#include "platform/av/SoundClip.h"
#include "tests/media/MediaTestEngine.h"

TEST_F(MediaTest, TheClipCacheIsTheEnginesAndOutlivesASceneSwitch) {
  MediaSystem& media = MediaSystem::of(engine());
  auto intro = media.clip("audio/book4/Intro");
  ASSERT_NE(intro, nullptr);
  engine().loadScene("Main");
  engine().applySceneRequests();
  EXPECT_EQ(&MediaSystem::of(engine()), &media);
  EXPECT_EQ(media.clip("audio/book4/Intro"), intro);  // a short clip is kept, not read again
  EXPECT_TRUE(media.lockstep());                      // tests run on the engine clock
}

TEST_F(MediaTest, EachEngineHasItsOwnMediaSystemAndLog) {
  MediaSystem& first = MediaSystem::of(engine());
  std::weak_ptr<const SoundClip> held;
  {
    EngineConfig config;
    config.contentDir = MEDIA_CONTENT;
    Engine other(config);
    MediaSystem& second = MediaSystem::of(other);
    EXPECT_NE(&second, &first);
    auto clip = second.clip("audio/book4/Intro");
    held = clip;
    EXPECT_NE(clip, first.clip("audio/book4/Intro"));  // no cache shared between engines
    EXPECT_EQ(second.clip("audio/book4/Nothing"), nullptr);
    EXPECT_TRUE(other.log().contains("no sound clip \"audio/book4/Nothing\""));
  }
  EXPECT_TRUE(held.expired()) << "the clip outlived the engine that loaded it";
  EXPECT_EQ(logCount("no sound clip \"audio/book4/Nothing\""), 0);
}
