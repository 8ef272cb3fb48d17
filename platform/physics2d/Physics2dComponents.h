#pragma once
class ComponentRegistry;
/// Registers Collider2D by its scene name.
void registerPhysics2dComponents(ComponentRegistry& registry);
