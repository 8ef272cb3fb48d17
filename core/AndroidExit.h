#pragma once
// The back key's exit prompt on the app's first scene: the back key (Escape) shows the prompt;
// its buttons quit the app or hide the prompt again. With the grown-up gate on (ExitGate), a tap on
// Yes does nothing.

#include "platform/scene/Canvas.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class AndroidExit : public Component {
 public:
  Canvas* AlertCanvas = nullptr;

  void update() override;
  void clickYES();
  void clickNO();

  static void describe(ComponentTypeBuilder<AndroidExit>& t) {
    t.field("AlertCanvas", &AndroidExit::AlertCanvas).method("clickYES", &AndroidExit::clickYES).method("clickNO", &AndroidExit::clickNO);
  }
};
