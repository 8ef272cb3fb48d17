#pragma once
// The app draws a frame of its scene in two steps: it runs the scene pass (drawScene,
// platform/draw/SceneDraw.h) into a list of its own, for the view of the renderer that will draw
// it and with that renderer's text measure, and hands the finished list to the renderer, which
// only turns it into SDL calls. A list kept from frame to frame keeps its storage.

#include "platform/base/Math.h"
#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"

class SceneNode;
class ShotScreen;
class UiRenderer;

/// Writes into `list` the scene under `root` (may be null) as `ui`'s output shows it: the canvas of
/// `canvasSize` units fitted to the output, texts laid out by `ui`. Returns the view it is written for.
CanvasView writeSceneFrame(UiRenderer& ui, const SceneNode* root, Vec2 canvasSize, DrawList& list);
/// The scene's frame written into `list` for `ui`'s output and drawn there (UiRenderer::draw).
void drawSceneFrame(UiRenderer& ui, const SceneNode* root, Vec2 canvasSize, DrawList& list);
/// The same on `screen` (nothing when !screen.ok()).
void drawSceneFrame(ShotScreen& screen, const SceneNode* root, Vec2 canvasSize, DrawList& list);
/// The same into a list of its own, for callers that draw now and then.
void drawSceneFrame(ShotScreen& screen, const SceneNode* root, Vec2 canvasSize);
