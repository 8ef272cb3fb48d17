#pragma once
// What a component that takes pointer input says and is told (Component's [Pointer] calls; UiEvents
// routes them). A component says what area of its node the pointer hits and whether it takes
// presses or drags; the nearest one of each above the node hit gets the press or the drag.

#include "platform/base/Math.h"

/// The area of its node a component answers the pointer in.
enum class PointerArea {
  Unsaid,         // no say: left to the node's other components
  Rect,           // the node's rectangle, unless a drawn component of the node says otherwise
  Drawn,          // what it draws over the node's rectangle; decides for the node
  PassesThrough,  // nothing: a press goes to what lies under; decides for the node
};

/// What a component does with a pointer that lands on its node or under it.
enum class PointerRole {
  None,
  Press,  // the nearest one above the hit takes the press (buttons, sliders)
  Drag,   // the nearest one above the hit may take a drag over from the press (scroll views)
};

/// A press-taking component's answer to pointerDown.
enum class PressAnswer {
  Declined,  // nothing more of this press comes to it
  Taken,     // its moves, release and click come to it; a drag above may still take it over
  Held,      // the same, and nothing above drags while it is held (a slider)
};

/// One moment of a pointer, in screen canvas units.
struct PointerEvent {
  Vec2 position;
  /// The move since the last event of this pointer (for a drag's start: since the press).
  Vec2 delta;
  Vec2 pressAt;
  /// On a release: the press was cancelled (by the platform, or a drag took it over), not let go.
  bool cancelled = false;
};
