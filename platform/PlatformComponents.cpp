#include "PlatformComponents.h"

#include "Animator.h"
#include "Button.h"
#include "Camera.h"
#include "Canvas.h"
#include "CanvasRect.h"
#include "ComponentRegistry.h"
#include "FadeGroup.h"
#include "LayoutRow.h"
#include "ScrollView.h"
#include "UiImage.h"
#include "UiScrollbar.h"
#include "UiSlider.h"
#include "UiText.h"
#include "VideoSurface.h"

void registerPlatformComponents(ComponentRegistry& r) {
  r.add<Animator>("Animator");
  r.add<Button>("Button");
  r.add<Camera>("Camera");
  r.add<Canvas>("Canvas");
  r.add<CanvasRect>("CanvasRect");
  r.add<FadeGroup>("FadeGroup");
  r.add<LayoutRow>("LayoutRow");
  r.add<ScrollView>("ScrollView");
  r.add<UiImage>("UiImage");
  r.add<UiScrollbar>("UiScrollbar");
  r.add<UiSlider>("UiSlider");
  r.add<UiText>("UiText");
  r.add<VideoSurface>("VideoSurface");
}
