#pragma once
class ComponentRegistry;
/// Registers every component kind of the app and of the media and physics targets (the scene
/// core's own come with the engine, the drawing, widget and effect kinds with installPlatform).
void registerAppComponents(ComponentRegistry& registry);
