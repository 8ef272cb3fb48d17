#pragma once
// Swaps the "_MainTex" picture of a backdrop between a dark and a bright one. At start the renderer
// on its own node shows `dark`; dark_bg() and bright_bg() change the renderer `meshRenderer`, which
// need not be on its own node. Only that renderer's own copy of its material changes, so other
// objects that share the material keep their picture.

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/io/ResourceStore.h"

class SwitchBackground : public Component {
 public:
  std::shared_ptr<const Sprite> dark;
  std::shared_ptr<const Sprite> bright;
  MeshRenderer* meshRenderer = nullptr;

  void start() override;
  void dark_bg();
  void bright_bg();

  void setDark(const std::string& path);
  void setBright(const std::string& path);

  static void describe(ComponentTypeBuilder<SwitchBackground>& t) {
    t.property("dark", &SwitchBackground::setDark)
        .property("bright", &SwitchBackground::setBright)
        .field("meshRenderer", &SwitchBackground::meshRenderer)
        .method("dark_bg", &SwitchBackground::dark_bg)
        .method("bright_bg", &SwitchBackground::bright_bg);
  }

 private:
  void show(MeshRenderer* renderer, const std::shared_ptr<const Sprite>& picture, const char* what);
};
