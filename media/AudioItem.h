#pragma once
// AudioItem: one row of the audio player, on the root of the template "Prefabs/AudioItem" (which
// also carries the row's Button and the children "Title", "Number", "bg" and "overBg"). The
// player fills both fields when it builds its rows; the row itself does nothing.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class AudioItem : public Component {
 public:
  std::string audioURL;  // store path of the row's sound clip
  int id = 0;            // the row's index from 0, also its position under the list

  static void describe(ComponentTypeBuilder<AudioItem>& t);
};
