#pragma once
// The scene pass: writes what a scene shows into a draw list, for any backend to draw.
//  - Layers in the order of ScreenSpace.h: each camera clears its viewport (when it clears, and
//    but for the first camera's opaque black, which the backend's own clear already is), then its
//    3D world (items sorted farther first), then the canvases in front of it; the screen canvases
//    last. Each layer is clipped to its viewport, inside the output's letterbox.
//  - Inside a layer, every active node in tree order: a node, then its children in child order,
//    later over earlier; each component of the node writes its own items (Component::draw).
//  - Hidden: inactive nodes, nodes under a FadeGroup at alpha 0, nodes scaled to 0 in x or y,
//    whatever lies outside the clip. A RectMask clips its subtree to its rectangle (nested masks:
//    to all of them).

#include "platform/CanvasView.h"
#include "platform/DrawList.h"

class SceneNode;

/// Clears `list` and writes the scene under `root` (may be null) as seen in an output of
/// `view.windowSize` pixels, the screen of `view.canvasSize` canvas units scaled to fit, centred.
/// `text` lays out text runs (null: texts are left out).
void drawScene(const SceneNode* root, const CanvasView& view, TextMeasure* text, DrawList& list);
