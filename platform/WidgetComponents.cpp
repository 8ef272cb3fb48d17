/*
 * Registers the widget component types with the engine, each under a text name.
 */
#include "platform/WidgetComponents.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/LayoutRow.h"
#include "platform/ScrollView.h"
#include "platform/UiEvents.h"
#include "platform/UiImage.h"
#include "platform/UiScrollbar.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"
#include "platform/VideoSurface.h"

void installWidgets(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  // The string is the name the registry gets, so renaming a class does not rename it here; a new
  // widget type needs its own line.
  r.add<Button>("Button");
  r.add<LayoutRow>("LayoutRow");
  r.add<ScrollView>("ScrollView");
  r.add<UiImage>("UiImage");
  r.add<UiScrollbar>("UiScrollbar");
  r.add<UiSlider>("UiSlider");
  r.add<UiText>("UiText");
  r.add<VideoSurface>("VideoSurface");
  UiEvents::of(engine);
}
