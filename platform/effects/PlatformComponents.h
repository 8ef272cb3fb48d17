#pragma once
class Engine;
/// Installs every platform layer above the scene core in `engine`, lowest first: the drawing front
/// end's, the widgets' and the effects' component kinds, and the widgets' pointer routing. The
/// scene core's own kinds come with the engine; the media and physics kinds with the app's.
void installPlatform(Engine& engine);
