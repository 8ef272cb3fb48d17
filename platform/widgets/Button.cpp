#include "platform/widgets/Button.h"

void Button::click() {
  if (!interactable) return;
  invokeAll(onClick);
  // A handler may destroy the button's panel; destruction waits for the frame's end, so this is safe.
  auto handlers = listeners_;
  for (auto& h : handlers) h();
}
