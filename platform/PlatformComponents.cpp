/*
 * Installs the platform's component kinds in one call: drawing first, then widgets, then effects.
 */
#include "platform/PlatformComponents.h"

#include "platform/DrawComponents.h"
#include "platform/EffectComponents.h"
#include "platform/WidgetComponents.h"

void installPlatform(Engine& engine) {
  installDrawing(engine);
  installWidgets(engine);
  installEffects(engine);
}
