#pragma once
// The back key's exit prompt on the app's first scene: the back key (Escape) shows the prompt;
// its buttons quit the app or hide the prompt again. With the grown-up gate on (ExitGate), a tap on
// Yes does nothing.

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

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
