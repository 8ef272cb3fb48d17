/*
 * Registers the component kinds that steer how a scene is drawn in the engine's own registry, each
 * under the name of its class.
 */
#include "platform/DrawComponents.h"

#include "platform/BackFaceHidden.h"
#include "platform/Camera.h"
#include "platform/ComposedPicture.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/RectMask.h"

void installDrawing(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  r.add<BackFaceHidden>("BackFaceHidden");
  r.add<Camera>("Camera");
  r.add<ComposedPicture>("ComposedPicture");
  r.add<FadeGroup>("FadeGroup");
  r.add<RectMask>("RectMask");
}
