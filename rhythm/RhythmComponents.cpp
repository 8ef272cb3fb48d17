/*
 * Binds each rhythm component class to a name string in the registry; the string is separate from
 * the class, so renaming a class here leaves its registered name as it was.
 */
#include "rhythm/RhythmComponents.h"

#include "rhythm/ItemCollider.h"
#include "rhythm/RhythmCircle.h"
#include "rhythm/RhythmGra.h"
#include "rhythm/RhythmTouch.h"
#include "rhythm/RhythmTouchGameView.h"
#include "rhythm/RhythmTouchTop.h"
#include "rhythm/TabItemView.h"

void registerRhythmComponents(ComponentRegistry& r) {
  r.add<RhythmTouch>("RhythmTouch");
  r.add<RhythmTouchGameView>("RhythmTouchGameView");
  r.add<ItemCollider>("ItemCollider");
  r.add<RhythmGra>("RhythmGra");
  r.add<TabItemView>("TabItemView");
  r.add<RhythmCircle>("RhythmCircle");
  r.add<RhythmTouchTop>("RhythmTouchTop");
}
