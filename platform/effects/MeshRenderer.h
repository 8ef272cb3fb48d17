#pragma once
// Draws a mesh (a box or a quad, Mesh.h) at its node's world transform with a material: its
// colour tints the faces, its "_MainTex" picture covers each face, and each face is lit flat by
// the one fixed light. Seen through the scene's main camera, back faces left out, far faces first.
// Material ownership: a renderer starts on a shared material (the one it was given, or one made
// from its `color` and `texture` fields, which are read once, when the material is first needed);
// material() gives it a copy of its own on first use, so a change there touches no other renderer.

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/effects/Material.h"
#include "platform/effects/Mesh.h"

class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  /// Starting values of the material made from the scene file.
  Color color{1, 1, 1, 1};
  std::shared_ptr<const Sprite> texture;

  /// The material it draws with when it has none of its own yet; may be shared.
  const std::shared_ptr<Material>& sharedMaterial();
  void setSharedMaterial(std::shared_ptr<Material> material);
  /// Its own copy of the material, made from the shared one at the first call.
  Material& material();
  /// What it draws with: its own copy once made, else the shared material.
  const Material& drawnMaterial();

  /// The visible faces, lit and tinted, as one draw item of the camera's 3D world.
  void draw(DrawContext& ctx) const override;
  /// Squares per side of the grid a face with a picture is drawn with.
  static constexpr int kTextureGrid = 8;

  void setMesh(const std::string& name);
  void setTexture(const std::string& path);

  static void describe(ComponentTypeBuilder<MeshRenderer>& t) {
    t.property("mesh", &MeshRenderer::setMesh)
        .field("color", &MeshRenderer::color)
        .property("texture", &MeshRenderer::setTexture);
  }

 private:
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
};
