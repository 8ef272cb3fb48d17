#pragma once
// The audio player panel, made from "Prefabs/mp3Player" under the main screen's gateContainer.

#include "Component.h"
#include "ComponentRegistry.h"

class AudioContainer : public Component {
 public:
  int itemTotal = 0;

  /// Builds the rows from the book's audio list; false when the list cannot be built.
  bool baseSetting();
  /// Runs the opening animation and shows the panel.
  void init();

  static void describe(ComponentTypeBuilder<AudioContainer>& t);
};
