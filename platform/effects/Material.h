#pragma once
// The surface of a mesh renderer: a colour that tints it and pictures in named slots; "_MainTex"
// is the main picture. A material is a value: renderers share one through a shared_ptr and take a
// copy of their own before they change it (MeshRenderer::material()).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/io/ResourceStore.h"

struct Material {
  static constexpr std::string_view kMainTex = "_MainTex";

  Color color{1, 1, 1, 1};
  std::vector<std::pair<std::string, std::shared_ptr<const Sprite>>> textures;

  /// Puts `sprite` (may be null: the slot is emptied) into the slot `name`.
  void setTexture(std::string_view name, std::shared_ptr<const Sprite> sprite) {
    for (auto& [slot, s] : textures)
      if (slot == name) {
        s = std::move(sprite);
        return;
      }
    textures.emplace_back(std::string(name), std::move(sprite));
  }
  /// The picture in slot `name`, or null.
  std::shared_ptr<const Sprite> texture(std::string_view name) const {
    for (auto& [slot, s] : textures)
      if (slot == name) return s;
    return nullptr;
  }
  std::shared_ptr<const Sprite> mainTexture() const { return texture(kMainTex); }
};
