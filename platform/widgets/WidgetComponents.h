#pragma once
class Engine;
/// Registers the widgets' component kinds (images, text, buttons, slider, scroll view, rows, video
/// surfaces) with `engine` and makes its pointer routing (UiEvents), which runs from the next frame.
void installWidgets(Engine& engine);
