#include "core/Loader.h"

#include "platform/Engine.h"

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
