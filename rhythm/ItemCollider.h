#pragma once
// ItemCollider: on the hit zone of the rhythm game. Its node and every word item carry 2D trigger
// colliders; when an item starts to overlap the zone the platform calls onContact, which restarts
// the shrinking guide over the zone and makes that item the game view's current item (the one the
// next tap judges). The end of an overlap does nothing: the item stays current.
// The game view also asks it to pop the grade picture (and, for a right answer, the points picture
// and the burst). feedTxt and plus are the game view's own nodes; the view sets their pictures.

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/base/Math.h"

class ParticleEffect;
class RhythmTouchGameView;

class ItemCollider : public Component {
 public:
  // Filled in the scene.
  SceneNode* guide = nullptr;    // shown and shrunk each time an item enters
  SceneNode* feedTxt = nullptr;  // the grade picture
  SceneNode* plus = nullptr;     // the points picture
  ParticleEffect* effect = nullptr;  // the burst of a right answer
  RhythmTouchGameView* rhythmTouchGameView = nullptr;

  static constexpr Vec3 kGuideFrom{1.5f, 1.5f, 0.5f};
  static constexpr Vec3 kGuideTo{0.65f, 0.65f, 1};
  static constexpr float kGuideSeconds = 1.3f;
  static constexpr float kPopSeconds = 0.5f;

  void onContact(const Contact& contact) override;
  /// Pops the grade and points pictures and plays the burst (a perfect, great or good tap).
  void actCorrect();
  /// Pops the grade picture only (a bad tap or a miss); a points pop already running goes on.
  void actInCorrect();

  static void describe(ComponentTypeBuilder<ItemCollider>& t);

 private:
  /// Scale 0, shown, up to 1 over 0.5 s (OutQuint), hidden at the end; a running pop is killed
  /// first, so its hide never comes.
  void pop(SceneNode* picture, const char* field, const char* method);
};
