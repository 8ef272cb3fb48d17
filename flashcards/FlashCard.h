#pragma once
// The flash-card deck: the node "Flashcards" under the main screen's contentTarget. The main
// screen calls startMotion() to open it for the chosen unit and outContent() to close it.

#include "Component.h"
#include "ComponentRegistry.h"

class FlashCard : public Component {
 public:
  void startMotion();
  void outContent();

  static void describe(ComponentTypeBuilder<FlashCard>& t);
};
