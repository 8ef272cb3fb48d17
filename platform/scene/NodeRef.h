#pragma once
// NodeRef: a reference to a SceneNode that reads as empty once the node is gone, also when a new
// node has since been made in the same memory. Every node holds a slot of one table for its life;
// the slot's generation counts up when the node is freed, so a reference to an earlier generation
// finds nothing. As cheap to copy and compare as two integers, and checked on every use.
// A node destroyed during a frame is still there until the frame's end (SceneNode::destroyed()
// says it is going); its references read as empty from then on.

#include <cstdint>

class SceneNode;

class NodeRef {
 public:
  NodeRef() = default;
  /// A reference to `node` (null: an empty reference).
  NodeRef(const SceneNode* node);  // NOLINT: a node pointer converts, as a raw pointer would assign
  /// The node, or null when the reference is empty or its node is gone.
  SceneNode* get() const;
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = NodeRef(); }
  /// Same slot and generation: references to one node, or both empty of the same node.
  bool operator==(const NodeRef&) const = default;

 private:
  friend class SceneNode;
  /// A free slot for `node`, for its whole life.
  static uint32_t claim(const SceneNode& node);
  /// The slot of a node being freed: its references read as empty from now on.
  static void release(uint32_t slot);
  uint32_t slot_ = 0;  // 0: empty
  uint32_t generation_ = 0;
};
