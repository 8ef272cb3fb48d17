/*
 * Polls the back key each frame and shows one prompt node; without an AlertCanvas the key and
 * clickNO() do nothing, while clickYES() still quits.
 */
#include "core/AndroidExit.h"

#include "platform/Engine.h"

void AndroidExit::update() {
  Engine& e = engine();
  if (e.input().getKeyDown(Key::Escape) && e.activeSceneBuildIndex() == 0 && AlertCanvas)
    AlertCanvas->node().setActive(true);
}

void AndroidExit::clickYES() { engine().quit(); }

void AndroidExit::clickNO() {
  if (AlertCanvas) AlertCanvas->node().setActive(false);
}
