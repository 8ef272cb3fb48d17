/*
 * Turns a scene or its name into two load requests on the current engine. nameOf holds the names
 * and sceneNamed searches through it, so both directions agree.
 */
#include "core/Loader.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Lookup.h"

const char* Loader::nameOf(Scene scene) {
  switch (scene) {
    case Scene::Loading: return "Loading";
    case Scene::Main: return "Main";
    case Scene::Game1: return "Game1";
    case Scene::Game2: return "Game2";
  }
  return "?";
}

void Loader::Load(Scene scene) {
  Engine& engine = Engine::current();
  engine.loadScene(nameOf(Scene::Loading));
  engine.loadScene(nameOf(scene));
}

std::optional<Loader::Scene> Loader::sceneNamed(std::string_view name) {
  // A scene added to the enum must be listed here too, or loadByName refuses its name.
  for (Scene scene : {Scene::Loading, Scene::Main, Scene::Game1, Scene::Game2})
    if (name == nameOf(scene)) return scene;
  return std::nullopt;
}

void Loader::loadByName(const std::string& name) {
  std::optional<Scene> scene = sceneNamed(name);
  if (!Lookup("Loader", "loadByName").check(scene.has_value(), "no scene named \"" + name + "\" in the scene list")) return;
  Load(*scene);
}
