/*
 * Registers the animation, mesh, particle and world text component kinds in the engine's registry,
 * each under the name of its class.
 */
#include "platform/EffectComponents.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/ParticleEmitter.h"
#include "platform/WorldText.h"

void installEffects(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  r.add<Animator>("Animator");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<ParticleEmitter>("ParticleEmitter");
  r.add<WorldText>("WorldText");
}
