#include "MainComponents.h"

#include "GateContent.h"
#include "MainScript.h"
#include "Swipe_menu.h"
#include "TopContent.h"

void registerMainComponents(ComponentRegistry& r) {
  r.add<MainScript>("MainScript");
  r.add<GateContent>("GateContent");
  r.add<TopContent>("TopContent");
  r.add<Swipe_menu>("Swipe_menu");
}
