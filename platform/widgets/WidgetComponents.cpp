/*
 * Makes the widget kinds known to an engine under the names given here, then sets up pointer
 * routing.
 */
#include "platform/widgets/WidgetComponents.h"

#include "platform/widgets/Button.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/LayoutRow.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiEvents.h"
#include "platform/widgets/UiImage.h"
#include "platform/widgets/UiScrollbar.h"
#include "platform/widgets/UiSlider.h"
#include "platform/widgets/UiText.h"
#include "platform/widgets/VideoSurface.h"

void installWidgets(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  r.add<Button>("Button");
  r.add<LayoutRow>("LayoutRow");
  r.add<ScrollView>("ScrollView");
  r.add<UiImage>("UiImage");
  r.add<UiScrollbar>("UiScrollbar");
  r.add<UiSlider>("UiSlider");
  r.add<UiText>("UiText");
  r.add<VideoSurface>("VideoSurface");
  // The result is unused: the call is made for its effect, creating the engine's UiEvents.
  UiEvents::of(engine);
}
