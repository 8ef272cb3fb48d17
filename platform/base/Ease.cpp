/*
 * Maps linear progress to eased progress: t is clamped first, then one closed-form curve is
 * evaluated, with no state kept between calls. OutBack and OutElastic pass 1 on the way before
 * settling there.
 */
#include "platform/base/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Math.h"

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u;
      // Second half, mirrored: t = 0.75 gives u = 1.5, then 0.5, and the result is 0.875.
      u -= 1;
      return -0.5f * (u * (u - 2) - 1);
    }
    case Ease::OutQuint: {
      float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u * u * u * u;
      u -= 2;
      return 0.5f * (u * u * u * u * u + 2);
    }
    case Ease::InOutExpo: {
      // The powers never reach zero, so without these exits t = 0 would give about 0.0005.
      if (t == 0) return 0;
      if (t == 1) return 1;
      float u = t * 2;
      if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
      return 0.5f * (-std::pow(2.0f, -10 * (u - 1)) + 2);
    }
    case Ease::OutQuart: {
      float u = t - 1;
      return -(u * u * u * u - 1);
    }
    case Ease::OutBack: {
      const float s = 1.70158f;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::OutElastic: {
      if (t == 0) return 0;
      if (t == 1) return 1;
      const float p = 0.3f, s = p / 4;
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
    }
  }
  return t;
}
