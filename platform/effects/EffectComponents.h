#pragma once
class Engine;
/// Registers the 3D and effect component kinds (meshes, particles, text on 3D objects, animators)
/// with `engine`.
void installEffects(Engine& engine);
