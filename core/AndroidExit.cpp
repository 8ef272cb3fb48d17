#include "core/AndroidExit.h"

#include "core/ExitGate.h"
#include "platform/scene/Engine.h"

void AndroidExit::update() {
  Engine& e = engine();
  if (e.input().getKeyDown(Key::Escape) && e.activeSceneBuildIndex() == 0 && AlertCanvas)
    AlertCanvas->node().setActive(true);
}

void AndroidExit::clickYES() {
  // With the grown-up gate on, Yes quits only through ExitGate's hold or two-finger press.
  if (ExitGate::enabled()) return engine().log().write("exit prompt: a tap on Yes waits for a grown-up's hold");
  engine().quit();
}

void AndroidExit::clickNO() {
  if (AlertCanvas) AlertCanvas->node().setActive(false);
}
