/*
 * Loads a picture when its path is set and puts it on a mesh renderer's material when asked. The
 * three entry points share show(), which logs and changes nothing when the renderer is null.
 */
#include "showcase/SwitchBackground.h"

#include "platform/scene/Engine.h"
#include "platform/effects/Material.h"
#include "platform/effects/MeshRenderer.h"
#include "platform/scene/SceneNode.h"

void SwitchBackground::setDark(const std::string& path) { dark = engine().resources().sprite(path); }
void SwitchBackground::setBright(const std::string& path) { bright = engine().resources().sprite(path); }

void SwitchBackground::start() { show(node().get<MeshRenderer>(), dark, "start"); }
void SwitchBackground::dark_bg() { show(meshRenderer, dark, "dark_bg"); }
void SwitchBackground::bright_bg() { show(meshRenderer, bright, "bright_bg"); }

void SwitchBackground::show(MeshRenderer* renderer, const std::shared_ptr<const Sprite>& picture, const char* what) {
  if (!renderer) {
    // The path is that of this component's node, even when the missing renderer is meshRenderer.
    engine().log().write(std::string("SwitchBackground.") + what + ": no mesh renderer at " + node().path());
    return;
  }
  renderer->material().setTexture(Material::kMainTex, picture);
}
