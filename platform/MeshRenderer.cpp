/*
 * Gives a mesh a material built on first use from its colour and texture, with a private copy once
 * material() is called. Drawing prefers the private copy.
 */
#include "platform/MeshRenderer.h"

#include "platform/Engine.h"
#include "platform/SceneNode.h"

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
  if (!shared_) {
    shared_ = std::make_shared<Material>();
    shared_->color = color;
    if (texture) shared_->setTexture(Material::kMainTex, texture);
  }
  return shared_;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // The private copy came from the old shared material and would otherwise still be drawn.
  own_.reset();
}

Material& MeshRenderer::material() {
  // Copied once, so later changes to the shared material do not reach it.
  if (!own_) own_ = std::make_shared<Material>(*sharedMaterial());
  return *own_;
}

const Material& MeshRenderer::drawnMaterial() { return own_ ? *own_ : *sharedMaterial(); }

void MeshRenderer::setMesh(const std::string& name) {
  if (name == "box") shape = MeshShape::Box;
  else if (name == "quad") shape = MeshShape::Quad;
  else debugLog("MeshRenderer: unknown mesh \"" + name + "\" (box or quad); using box");
}

void MeshRenderer::setTexture(const std::string& path) { texture = engine().resources().sprite(path); }
