#pragma once
// Scene and node-template files (JSON). A node is
//   { "name": "Gate", "active": true, "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//     "rect": { "anchorMin": [..], "anchorMax": [..], "pivot": [..], "size": [w, h],
//               "offsetMin": [..], "offsetMax": [..], "anchoredPosition": [x, y] },
//     "components": [ { "type": "UiImage", "sprite": "bookfront/book4", "color": "#ffffff" }, ... ],
//     "children": [ ... ] }
// A scene file is { "nodes": [ ... ] }; a template file is one node. Component fields take numbers,
// booleans, strings, arrays, colours ("#rrggbb" or [r, g, b, a]) and references {"ref": path}: "."
// is the node itself, "/a/b" a path from the file's root (the scene, or the template's root node
// itself as "/"), any other path is below the node itself. Call lists (buttons, sliders) are
// [{ "target": path, "component": "MainScript", "method": "clickUnitButton", "arg": value or {"ref": path} }].
// A node { "template": "Prefabs/VideoScreen", "name": ..., "position": ..., "active": ... } is made
// from that node template (its own references measured from its own root), then takes the
// name, transform, active flag and anchored position given beside it; "children" beside it are
// added after the template's own, with the scene's paths.
// A fault (unknown component, missing node, wrong type) writes one log line; the rest still loads.

#include <memory>
#include <string>
#include <string_view>

class Engine;
class SceneNode;

/// Builds a scene: a root node named `label` whose children are the file's top-level nodes.
std::unique_ptr<SceneNode> buildSceneFile(Engine& engine, std::string_view json, const std::string& label);
/// Builds a node template from its parsed JSON document (`doc` is an nlohmann::json).
std::unique_ptr<SceneNode> buildTemplate(Engine& engine, const void* doc, const std::string& label);
/// Parses a template file's text; null with one log line when it is not JSON.
std::shared_ptr<void> parseTemplate(std::string_view json, const std::string& label);
