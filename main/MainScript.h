#pragma once
// The controller of the main scene, on the main camera's node. When it is created it loads the
// book's content file into the book state.

#include "Component.h"
#include "ComponentRegistry.h"

class MainScript : public Component {
 public:
  void awake() override;
  void start() override;

  static void describe(ComponentTypeBuilder<MainScript>& t);
};
