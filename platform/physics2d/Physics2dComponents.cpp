/*
 * Makes the 2D collider component available to scenes by name.
 */
#include "platform/physics2d/Physics2dComponents.h"

#include "platform/physics2d/Collider2D.h"

void registerPhysics2dComponents(ComponentRegistry& r) { r.add<Collider2D>("Collider2D"); }
