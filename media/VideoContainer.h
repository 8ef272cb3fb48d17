#pragma once
// The full-screen video screen of the main scene. The main screen sets `videoURL` and calls
// startMotion() to open it, outVideo() to close it.

#include <string>

#include "Component.h"
#include "ComponentRegistry.h"

class VideoContainer : public Component {
 public:
  std::string videoURL;

  void startMotion();
  void outVideo();

  static void describe(ComponentTypeBuilder<VideoContainer>& t);
};
