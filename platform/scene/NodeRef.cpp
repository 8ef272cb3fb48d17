#include "platform/scene/NodeRef.h"

#include <vector>

#include "platform/scene/SceneNode.h"

namespace {
struct Slot {
  const SceneNode* node = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the empty reference's
  std::vector<uint32_t> free;
};
// Never freed: a node in a static may be freed after every other static has gone.
SlotTable& table() {
  static SlotTable* t = new SlotTable;
  return *t;
}
}  // namespace

NodeRef::NodeRef(const SceneNode* node) {
  if (!node) return;
  slot_ = node->slot_;
  generation_ = table().slots[slot_].generation;
}

SceneNode* NodeRef::get() const {
  const auto& slots = table().slots;
  if (slot_ == 0 || slot_ >= slots.size() || slots[slot_].generation != generation_) return nullptr;
  // The table holds what the node's own constructor gave it; the caller decides what it may change.
  return const_cast<SceneNode*>(slots[slot_].node);
}

uint32_t NodeRef::claim(const SceneNode& node) {
  SlotTable& t = table();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = uint32_t(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].node = &node;
  return slot;
}

void NodeRef::release(uint32_t slot) {
  SlotTable& t = table();
  t.slots[slot].node = nullptr;
  ++t.slots[slot].generation;
  t.free.push_back(slot);
}
