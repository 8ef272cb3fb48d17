#pragma once
class ComponentRegistry;
/// Registers every component kind of the app (the engine's own are registered by the engine).
void registerAppComponents(ComponentRegistry& registry);
