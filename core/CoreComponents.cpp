#include "CoreComponents.h"

#include "AndroidExit.h"
#include "BookInfo.h"
#include "Loader.h"

void registerCoreComponents(ComponentRegistry& r) {
  r.add<AndroidExit>("AndroidExit");
  r.add<BookInfo>("BookInfo");
  r.add<Loader>("Loader");
}
