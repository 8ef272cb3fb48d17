#pragma once
// A call bound in a scene file: component `component` on node `target`, method `method`, with
// `arg`. Buttons, sliders and other widgets keep lists of these.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

struct CallBinding {
  SceneNode* target = nullptr;
  std::string component;
  std::string method;
  CallArg arg;

  /// Makes the call; a missing node, component or method writes one log line.
  void invoke() const;
};

void invokeAll(const std::vector<CallBinding>& calls);
