#include "MediaComponents.h"

void registerMediaComponents(ComponentRegistry&) {}
