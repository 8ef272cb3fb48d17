/*
 * Draws a scene by filling a draw list and handing it to the renderer with the view it was written
 * for. The same renderer must do both, since fitting and text layout come from it.
 */
#include "app/SceneFrame.h"

#include "platform/draw/SceneDraw.h"
#include "platform/sdl/ShotScreen.h"
#include "platform/sdl/UiRenderer.h"

CanvasView writeSceneFrame(UiRenderer& ui, const SceneNode* root, Vec2 canvasSize, DrawList& list) {
  const CanvasView view = ui.viewOf(canvasSize);
  drawScene(root, view, &ui.textMeasure(), list);
  return view;
}

void drawSceneFrame(UiRenderer& ui, const SceneNode* root, Vec2 canvasSize, DrawList& list) {
  const CanvasView view = writeSceneFrame(ui, root, canvasSize, list);
  ui.draw(list, view);
}

void drawSceneFrame(ShotScreen& screen, const SceneNode* root, Vec2 canvasSize, DrawList& list) {
  if (!screen.ok()) return;
  const CanvasView view = writeSceneFrame(screen.ui(), root, canvasSize, list);
  screen.draw(list, view);
}

void drawSceneFrame(ShotScreen& screen, const SceneNode* root, Vec2 canvasSize) {
  // Lives for this call only, so no storage is kept.
  DrawList list;
  drawSceneFrame(screen, root, canvasSize, list);
}
