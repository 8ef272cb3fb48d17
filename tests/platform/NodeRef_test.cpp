/*
 * Checks that a node reference reads as null once its node is freed, first with nodes built by
 * hand in a fixed buffer, then with nodes a running engine moves and destroys.
 */
#include "platform/scene/NodeRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "platform/scene/SceneNode.h"
#include "tests/platform/PlatformTestSupport.h"

TEST(NodeRef, ReadsAsEmptyOnceItsNodeIsFreedAlsoWhenANewNodeTakesItsMemory) {
  // One piece of memory for two nodes in turn, so the second surely stands where the first stood.
  alignas(SceneNode) unsigned char memory[sizeof(SceneNode)];
  auto* first = new (memory) SceneNode("first");
  NodeRef ref = first->ref(), copy = ref;
  EXPECT_EQ(ref.get(), first);
  EXPECT_EQ(copy, ref);
  // Only the destructor runs; the buffer stays, so a bare pointer would keep the same address.
  first->~SceneNode();
  EXPECT_EQ(ref.get(), nullptr);

  auto* second = new (memory) SceneNode("second");
  // Without equal addresses the checks below would not exercise reuse of the memory.
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(memory));
  EXPECT_EQ(ref.get(), nullptr) << "the new node in the old one's memory is not the old one";
  EXPECT_FALSE(ref);
  // Both refs were made for the same address, so comparing addresses alone would wrongly call them
  // equal.
  EXPECT_NE(second->ref(), ref);
  EXPECT_EQ(second->ref().get(), second);
  second->~SceneNode();
  EXPECT_EQ(NodeRef().get(), nullptr);
  EXPECT_EQ(NodeRef(nullptr), NodeRef());
}

TEST_F(EngineTest, ANodeRefFollowsItsNodeThroughAMoveAndLastsUntilTheFrameThatDestroysItEnds) {
  loadNow(*engine, "Lifecycle");
  SceneNode* a = engine->find("A");
  SceneNode* leaf = engine->find("A/A1");
  SceneNode* c = engine->find("C");
  ASSERT_TRUE(a && leaf && c);
  NodeRef refA = a->ref(), refLeaf = leaf->ref();
  ASSERT_TRUE(leaf->setParent(c));
  EXPECT_EQ(refLeaf.get(), leaf);
  // Back under A, so that destroying A takes the leaf along.
  ASSERT_TRUE(leaf->setParent(a));

  a->destroy();  // A1 goes with its parent
  ASSERT_EQ(refA.get(), a) << "still there until the frame's end";
  EXPECT_TRUE(refA.get()->destroyed());
  engine->step();
  takeTrace();
  EXPECT_EQ(refA.get(), nullptr);
  EXPECT_EQ(refLeaf.get(), nullptr);
  EXPECT_EQ(c->ref().get(), c);
}
