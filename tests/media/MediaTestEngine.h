#pragma once
// A headless engine on a fixed 60 Hz clock over the media test content (put together by
// tests.cmake), with every app component and a clock-mode sound system, the Main scene loaded
// and its first frame run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/BookInfo.h"
#include "tests/support/AppFixture.h"
#include "platform/scene/Engine.h"
#include "platform/media/MediaSystem.h"
#include "platform/widgets/UiImage.h"

class MediaTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    startApp(MEDIA_CONTENT);
    // The track list has rows without a file and clips that cannot play, on purpose.
    expectLogContaining("no sound clip \"audio/book4/Track ");
    expectLogContaining("sound clip is an empty file: ");
    engine().loadScene("Main");
    engine().applySceneRequests();
    engine().runFrames(1);
  }

  /// True when some log line contains `part`.
  bool logHas(const std::string& part) { return loggedContaining(part); }

  /// The store path of the sprite a node's image shows, "" for none.
  static std::string spriteOf(const SceneNode* node) {
    auto* image = node ? node->get<UiImage>() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string();
  }
};
