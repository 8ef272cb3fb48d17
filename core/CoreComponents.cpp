/*
 * Enters three components in the registry, each under its own class name.
 */
#include "core/CoreComponents.h"

#include "core/AndroidExit.h"
#include "core/BookInfo.h"
#include "core/Loader.h"

void registerCoreComponents(ComponentRegistry& r) {
  r.add<AndroidExit>("AndroidExit");
  r.add<BookInfo>("BookInfo");
  r.add<Loader>("Loader");
}
