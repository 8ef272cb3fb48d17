#include "AudioContainer.h"

bool AudioContainer::baseSetting() { return false; }

void AudioContainer::init() {}

void AudioContainer::describe(ComponentTypeBuilder<AudioContainer>& t) {
  t.field("itemTotal", &AudioContainer::itemTotal).method("init", &AudioContainer::init);
}
