#pragma once
class Engine;
/// Registers the drawing front end's component kinds (cameras, fade groups, masks, composed and
/// one-sided pictures) with `engine`.
void installDrawing(Engine& engine);
