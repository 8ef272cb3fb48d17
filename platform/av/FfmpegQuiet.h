#pragma once
// Inside the av library only: FFmpeg prints its own warnings to stderr; faults reach the
// app's log as one line from this library instead.

/// Lowers FFmpeg's own logging to fatal errors (once per process).
void quietFfmpeg();
