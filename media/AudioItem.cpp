/*
 * Exposes the row's two fields by name to the component registry.
 */
#include "media/AudioItem.h"

void AudioItem::describe(ComponentTypeBuilder<AudioItem>& t) {
  t.field("audioURL", &AudioItem::audioURL).field("id", &AudioItem::id);
}
