/*
 * Pairs four component classes with name strings, so a class can be renamed while its string
 * stays.
 */
#include "main/MainComponents.h"

#include "main/GateContent.h"
#include "main/MainScript.h"
#include "main/Swipe_menu.h"
#include "main/TopContent.h"

void registerMainComponents(ComponentRegistry& r) {
  r.add<MainScript>("MainScript");
  r.add<GateContent>("GateContent");
  r.add<TopContent>("TopContent");
  r.add<Swipe_menu>("Swipe_menu");
}
