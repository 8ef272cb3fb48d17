#include "MainScript.h"

#include "BookInfo.h"
#include "Log.h"

void MainScript::awake() { BookInfo::getInstance()->xmlLoad(); }

void MainScript::start() { debugLog("start"); }

void MainScript::describe(ComponentTypeBuilder<MainScript>&) {}
