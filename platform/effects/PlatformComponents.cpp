/*
 * Hands the engine to the drawing, widget and effect installers in turn, drawing first.
 */
#include "platform/effects/PlatformComponents.h"

#include "platform/draw/DrawComponents.h"
#include "platform/effects/EffectComponents.h"
#include "platform/widgets/WidgetComponents.h"

void installPlatform(Engine& engine) {
  installDrawing(engine);
  installWidgets(engine);
  installEffects(engine);
}
