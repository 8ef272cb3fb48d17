/*
 * Ties the core component classes to the name strings under which the registry knows them.
 */
#include "core/CoreComponents.h"

#include "core/AndroidExit.h"
#include "core/BookInfo.h"
#include "core/ExitGate.h"
#include "core/Loader.h"

void registerCoreComponents(ComponentRegistry& r) {
  r.add<AndroidExit>("AndroidExit");
  r.add<BookInfo>("BookInfo");
  r.add<ExitGate>("ExitGate");
  r.add<Loader>("Loader");
}
