#include "MainComponents.h"

#include "MainScript.h"

void registerMainComponents(ComponentRegistry& r) { r.add<MainScript>("MainScript"); }
