#pragma once
// Switches scenes by name. Every switch passes through the scene "Loading": both requests are made
// in one call and the engine carries them out after the frame, so the target is what remains.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Loader : public Component {
 public:
  enum class Scene : int32_t { Loading = 0, Main = 1, Game1 = 2, Game2 = 3 };

  static void Load(Scene scene);
  /// The scene's name, which is how the engine finds it ("Loading", "Main", "Game1", "Game2").
  static const char* nameOf(Scene scene);
  /// The scene of the list with that name, or nothing.
  static std::optional<Scene> sceneNamed(std::string_view name);

  /// For buttons bound in scene files (a close button back to "Main"): Load of the scene named
  /// `name`; a name outside the scene list writes one line and the current scene stays.
  void loadByName(const std::string& name);

  static void describe(ComponentTypeBuilder<Loader>& t) { t.method("loadByName", &Loader::loadByName); }
};
