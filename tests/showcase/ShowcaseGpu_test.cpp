// The showcase's templates fired and drawn on the path tablets draw with: SDL's OpenGL ES 2
// renderer in a real window (Mesa's software GL under Xvfb; tests.cmake runs this under
// xvfb-run). A window that falls back to SDL's software renderer fails, so the path cannot go
// untested unseen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/SdlHeaders.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowShots.h"
#include "tests/showcase/AuthoredScene.h"

namespace {

TEST_F(AuthoredScene, OnOpenGlEs2EveryTemplateFiredIsDrawnWithNothingHeldLargerThanTheOutput) {
  std::string error;
  WindowShots screen(WindowConfig{640, 400, false, "showcase", RenderPath::Gpu},
                     {std::filesystem::path(SHOWCASE_CONTENT) / "fonts" / "ComicNeue-Bold.otf"}, error);
  ASSERT_TRUE(screen.ok()) << error;
  ASSERT_EQ(screen.window()->rendererName(), "opengles2");
  fireEveryTemplate(screen, 640, [&] { SDL_RenderPresent(screen.window()->renderer()); });
}

}  // namespace
