/*
 * Fills the engine's own registry with the drawing component types.
 */
#include "platform/draw/DrawComponents.h"

#include "platform/draw/BackFaceHidden.h"
#include "platform/draw/Camera.h"
#include "platform/draw/ComposedPicture.h"
#include "platform/scene/Engine.h"
#include "platform/draw/FadeGroup.h"
#include "platform/draw/RectMask.h"

void installDrawing(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  // The string is separate from the type, so renaming a class leaves its registered name
  // unchanged.
  r.add<BackFaceHidden>("BackFaceHidden");
  r.add<Camera>("Camera");
  r.add<ComposedPicture>("ComposedPicture");
  r.add<FadeGroup>("FadeGroup");
  r.add<RectMask>("RectMask");
}
