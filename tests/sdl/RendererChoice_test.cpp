/*
 * A table fixes what chooseRenderPath returns: software and gpu as override beat the node flag, a
 * null or empty override leaves the choice to the flag, and vulkan without a node gives Software.
 */
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

TEST(RendererChoice, SoftwareUnlessAGpuShowsOrTheUserSaysSo) {
  struct Case {
    const char* override;
    bool gpuNode;
    RenderPath expected;
  };
  const Case cases[] = {
      {nullptr, false, RenderPath::Software}, {nullptr, true, RenderPath::Gpu},
      {"software", true, RenderPath::Software}, {"gpu", false, RenderPath::Gpu},
      {"", true, RenderPath::Gpu},             {"vulkan", false, RenderPath::Software},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.override ? c.override : "(none)") << " gpu node " << c.gpuNode);
    EXPECT_EQ(chooseRenderPath(c.override, c.gpuNode), c.expected);
  }
}
