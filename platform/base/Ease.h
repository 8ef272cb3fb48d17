#pragma once
// Penner's easing functions as pure functions of t in [0, 1] (start 0, change 1, duration 1).

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutQuint, InOutQuint, InOutExpo, OutQuart, OutBack, OutElastic };

/// Eased progress for t in [0, 1]; t outside is clamped.
float applyEase(Ease ease, float t);
