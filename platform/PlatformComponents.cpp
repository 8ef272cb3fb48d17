/*
 * Fills a registry with one entry for each built-in component class, pairing the class as template
 * argument with a string name. The function keeps no state of its own; all it does lands in the
 * registry passed in. In this list each string is spelled exactly like its class, and the includes
 * above supply the complete types.
 */
#include "platform/PlatformComponents.h"

#include "platform/Animator.h"
#include "platform/BackFaceHidden.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasRect.h"
#include "platform/ComponentRegistry.h"
#include "platform/ComposedPicture.h"
#include "platform/DestroyTimer.h"
#include "platform/FadeGroup.h"
#include "platform/LayoutRow.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/ParticleEmitter.h"
#include "platform/RectMask.h"
#include "platform/ScrollView.h"
#include "platform/UiImage.h"
#include "platform/UiScrollbar.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"
#include "platform/VideoSurface.h"
#include "platform/WorldText.h"

// Registration is by explicit call, so a new component class needs its include and a line here.
// Renaming a class leaves its string as it was, so content that uses the string is unaffected.
void registerPlatformComponents(ComponentRegistry& r) {
  r.add<Animator>("Animator");
  r.add<BackFaceHidden>("BackFaceHidden");
  r.add<Button>("Button");
  r.add<Camera>("Camera");
  r.add<Canvas>("Canvas");
  r.add<CanvasRect>("CanvasRect");
  r.add<ComposedPicture>("ComposedPicture");
  r.add<DestroyTimer>("DestroyTimer");
  r.add<FadeGroup>("FadeGroup");
  r.add<LayoutRow>("LayoutRow");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<ParticleEmitter>("ParticleEmitter");
  r.add<RectMask>("RectMask");
  r.add<ScrollView>("ScrollView");
  r.add<UiImage>("UiImage");
  r.add<UiScrollbar>("UiScrollbar");
  r.add<UiSlider>("UiSlider");
  r.add<UiText>("UiText");
  r.add<VideoSurface>("VideoSurface");
  r.add<WorldText>("WorldText");
}
