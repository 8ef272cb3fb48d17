#pragma once
// The grown-up gate on the exit prompt's Yes button, off unless the build (BOOKPAL_GROWN_UP_GATE)
// or the run (--grown-up-gate on) turns it on. When on, a tap on Yes does nothing (AndroidExit
// asks enabled()): Yes quits after a hold of kHoldSeconds, shown by `fill` growing along `bar`
// under the button, or at once when two fingers press it together. Nothing to read. Sits on the
// Yes button's node; `bar` is shown only while the gate is on.

#include "platform/scene/CanvasRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/widgets/PressHold.h"

class ExitGate : public Component {
 public:
  SceneNode* bar = nullptr;
  /// Anchored at the bar's left edge; its width is the share of the hold done.
  CanvasRect* fill = nullptr;

  static constexpr float kHoldSeconds = 2.0f;
  /// Class-wide, so it holds across scene switches; the build option sets the default.
  static bool enabled() { return enabled_; }
  static void setEnabled(bool on) { enabled_ = on; }

  void awake() override;
  void update() override;
  /// Share of the hold done, 0 to 1.
  float progress() const;

  static void describe(ComponentTypeBuilder<ExitGate>& t) { t.field("bar", &ExitGate::bar).field("fill", &ExitGate::fill); }

 private:
  void showFill(float share);
  void pass(const char* how);

  static bool enabled_;
  PressHold hold_;
  float shown_ = -1;
};
