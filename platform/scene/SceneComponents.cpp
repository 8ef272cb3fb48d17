/*
 * Adds three component kinds to the registry, under the names a scene file gives as "type".
 */
#include "platform/scene/SceneComponents.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/CanvasRect.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/DestroyTimer.h"

void registerSceneComponents(ComponentRegistry& r) {
  r.add<Canvas>("Canvas");
  r.add<CanvasRect>("CanvasRect");
  r.add<DestroyTimer>("DestroyTimer");
}
