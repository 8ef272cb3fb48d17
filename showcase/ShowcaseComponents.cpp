/*
 * Adds the showcase's component types to a registry under fixed strings, which stay the same if a
 * class is renamed.
 */
#include "showcase/ShowcaseComponents.h"

#include "showcase/ChangeFx.h"
#include "showcase/PSSizeControl.h"
#include "showcase/SwitchBackground.h"

void registerShowcaseComponents(ComponentRegistry& r) {
  r.add<ChangeFx>("ChangeFx");
  r.add<PSSizeControl>("PSSizeControl");
  r.add<SwitchBackground>("SwitchBackground");
}
