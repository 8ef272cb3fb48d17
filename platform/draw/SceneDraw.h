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
// Hit testing (UiEvents.h) walks the scene with the same walk (walkLayers below), so that what is
// hit is what is drawn.

#include "platform/draw/CanvasView.h"
#include "platform/draw/DrawList.h"
#include "platform/scene/SceneNode.h"
#include "platform/draw/ScreenSpace.h"

/// Clears `list` and writes the scene under `root` (may be null) as seen in an output of
/// `view.windowSize` pixels, the screen of `view.canvasSize` canvas units scaled to fit, centred.
/// `text` lays out text runs (null: texts are left out).
void drawScene(const SceneNode* root, const CanvasView& view, TextMeasure* text, DrawList& list);

// [Walk]

/// Whether `node` is shown: active, not scaled to nothing in x or y, and above alpha 0 with `alpha`
/// (the FadeGroups above it) times its own FadeGroup's, which `alpha` becomes.
bool shownNode(const SceneNode& node, float& alpha);
/// Whether a RectMask on `node` keeps its subtree inside its rectangle.
bool masksSubtree(const SceneNode& node);

/// Walks `node` and its subtree in drawing order: a shown node, then its children in child order
/// (later over earlier). The walk state `S` holds `alpha` and goes down by value; `pass` provides
///   bool enter(const SceneNode&, S&)  the node's own state; false leaves the subtree to the pass
///   bool mask(const SceneNode&, S&)   a masking node: false when nothing under it can show
///   void visit(const SceneNode&, S&)  the node itself, before its children
template <class Pass, class S>
void walkNode(Pass& pass, const SceneNode& node, S state);

/// walkNode after `enter`: the mask, the node itself, its children.
template <class Pass, class S>
void walkInside(Pass& pass, const SceneNode& node, S state) {
  if (masksSubtree(node) && !pass.mask(node, state)) return;
  pass.visit(node, state);
  for (auto& child : node.children()) walkNode(pass, *child, state);
}

template <class Pass, class S>
void walkNode(Pass& pass, const SceneNode& node, S state) {
  if (shownNode(node, state.alpha) && pass.enter(node, state)) walkInside(pass, node, state);
}

/// Walks the scene under `root` on a screen of `screenSize` canvas units: the root's own state
/// (shown, `pass.enter`), then each layer in the order of ScreenSpace.h that `pass.layer(layer, S&)`
/// takes, by walkNode from the layer's top-level node.
template <class Pass, class S>
void walkLayers(Pass& pass, const SceneNode& root, Vec2 screenSize, S state) {
  if (!shownNode(root, state.alpha) || !pass.enter(root, state)) return;
  for (const SceneLayer& layer : sceneLayers(root, screenSize)) {
    S inLayer = state;
    if (pass.layer(layer, inLayer)) walkNode(pass, *layer.node, inLayer);
  }
}
