#include "VideoContainer.h"

#include "SceneNode.h"

void VideoContainer::startMotion() { node().setLocalScale({1, 1, 1}); }

void VideoContainer::outVideo() { node().setLocalScale({0, 0, 0}); }

void VideoContainer::describe(ComponentTypeBuilder<VideoContainer>& t) {
  t.field("videoURL", &VideoContainer::videoURL).method("startMotion", &VideoContainer::startMotion).method("outVideo", &VideoContainer::outVideo);
}
