#pragma once
// Registers the engine's own component kinds (widgets, cameras, animators) by their scene names.

class ComponentRegistry;

void registerPlatformComponents(ComponentRegistry& registry);
