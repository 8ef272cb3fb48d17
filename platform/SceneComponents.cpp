/*
 * Registers the canvas, its rectangle and the destroy timer in the registry handed in.
 */
#include "platform/SceneComponents.h"

#include "platform/Canvas.h"
#include "platform/CanvasRect.h"
#include "platform/ComponentRegistry.h"
#include "platform/DestroyTimer.h"

void registerSceneComponents(ComponentRegistry& r) {
  r.add<Canvas>("Canvas");
  r.add<CanvasRect>("CanvasRect");
  r.add<DestroyTimer>("DestroyTimer");
}
