#include "platform/effects/MeshRenderer.h"

#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneNode.h"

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
  own_.reset();
}

Material& MeshRenderer::material() {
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

void MeshRenderer::draw(DrawContext& ctx) const {
  if (!ctx.world()) return;  // meshes belong to a camera's 3D world
  const Material* mat = own_ ? own_.get() : shared_.get();
  Color base = mat ? mat->color : color;
  std::shared_ptr<const Sprite> picture = mat ? mat->mainTexture() : texture;
  // A picture on a face seen at a slant needs a grid, or its two triangles bend it at the diagonal.
  const int grid = picture ? kTextureGrid : 1;
  static thread_local std::vector<Vec3> positions;
  static thread_local std::vector<Vec2> uvs;
  static thread_local std::vector<DrawColor> colors;
  static thread_local std::vector<int> indices;
  positions.clear(), uvs.clear(), colors.clear(), indices.clear();
  Quat turn = node().rotation();
  if (toColorByte(base.a * ctx.alpha()) == 0) return;
  bool anyShown = false;
  for (const MeshFace& face : meshFaces(shape)) {
    // Back faces are left out: seen from outside, corners run counter-clockwise (y up), which on
    // the output (y down) is clockwise. Their points stay in the item, unindexed, so the item's
    // depth (the mean of its points) is the mesh's centre: boxes are ordered by their centres, and
    // text just in front of a face is drawn after its own box.
    Vec2 a, b, c;
    bool shown = true;
    if (ctx.toPixels(face.corners[0], a) && ctx.toPixels(face.corners[1], b) && ctx.toPixels(face.corners[2], c))
      shown = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0;
    anyShown = anyShown || shown;
    float light = faceLight(rotate(turn, face.normal));
    DrawColor tint = toDrawColor({base.r * light, base.g * light, base.b * light, base.a}, ctx.alpha());
    const Vec3 &ll = face.corners[0], &lr = face.corners[1], &ul = face.corners[3];
    int first = static_cast<int>(positions.size());
    for (int j = 0; j <= grid; ++j)
      for (int i = 0; i <= grid; ++i) {
        float u = float(i) / grid, v = float(j) / grid;
        positions.push_back(ll + (lr - ll) * u + (ul - ll) * v);
        uvs.push_back({u, 1 - v});
        colors.push_back(tint);
      }
    if (!shown) continue;
    for (int j = 0; j < grid; ++j)
      for (int i = 0; i < grid; ++i) {
        int p = first + j * (grid + 1) + i, q = p + 1, s = p + grid + 1, t = s + 1;
        for (int k : {p, q, t, p, t, s}) indices.push_back(k);
      }
  }
  if (!anyShown) return;
  // One item for the whole mesh: a box's visible faces never overlap one another, and boxes are
  // ordered among themselves by their depth.
  DrawTexture tex = picture ? DrawTexture::picture(*picture) : DrawTexture::solid();
  ctx.triangles(positions.data(), uvs.data(), colors.data(), uint32_t(positions.size()), indices.data(),
                uint32_t(indices.size()), tex);
}
