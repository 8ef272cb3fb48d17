#include "platform/scene/CallBinding.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneNode.h"

void CallBinding::invoke() const {
  if (!target) {
    debugLog("call " + component + "." + method + ": its node is missing");
    return;
  }
  Component* c = target->get(component);
  if (!c) {
    debugLog("call " + component + "." + method + ": node \"" + target->path() + "\" has no " + component);
    return;
  }
  c->call(method, arg);
}

void invokeAll(const std::vector<CallBinding>& calls) {
  // Copy: a call may change the list's owner (a template row rebinding its button).
  auto copy = calls;
  for (const CallBinding& c : copy) c.invoke();
}
