/*
 * Binds each effect component type to a string name in the engine's registry. The names are
 * literals, so renaming a class leaves its registered name as it was.
 */
#include "platform/effects/EffectComponents.h"

#include "platform/effects/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/effects/WorldText.h"

void installEffects(Engine& engine) {
  ComponentRegistry& r = engine.registry();
  r.add<Animator>("Animator");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<ParticleEffect>("ParticleEffect");
  r.add<ParticleEmitter>("ParticleEmitter");
  r.add<WorldText>("WorldText");
}
