#pragma once
class ComponentRegistry;
/// Registers the scene core's own component kinds (canvases and their rectangles, timed destroys);
/// every engine does so when it is made.
void registerSceneComponents(ComponentRegistry& registry);
