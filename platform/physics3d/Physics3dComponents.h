#pragma once
class ComponentRegistry;
/// Registers BoxCollider and Rigidbody by their scene names.
void registerPhysics3dComponents(ComponentRegistry& registry);
