#pragma once
// Inside the FFmpeg module only: FFmpeg prints its own warnings to stderr; faults reach the
// app's log as one line from the av library instead.

/// Lowers FFmpeg's own logging to fatal errors (once per process).
void quietFfmpeg();
