/*
 * Quaternion rotations, their conversion to and from Euler angles in degrees, and HTML colour
 * parsing. Both Euler conversions use the order Ry * Rx * Rz and must change together. rotate,
 * inverse and eulerFromQuat assume unit quaternions; normalize restores the length after drift.
 */
#include "platform/base/Math.h"

#include <algorithm>
#include <cctype>
#include <cstring>

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expands q * v * inverse(q) into two cross products, which holds only for unit length.
Vec3 rotate(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat normalize(Quat q) {
  float n = std::sqrt(dot(q, q));
  if (n <= 0.0f) return {};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat quatFromAxisAngle(Vec3 axis, float degrees) {
  float len = length(axis);
  if (len <= 0.0f) return {};
  float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length here lets the axis have any non-zero length.
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat quatFromEuler(Vec3 d) {
  Quat qx = quatFromAxisAngle({1, 0, 0}, d.x);
  Quat qy = quatFromAxisAngle({0, 1, 0}, d.y);
  Quat qz = quatFromAxisAngle({0, 0, 1}, d.z);
  // The rightmost factor acts first: z, then x, then y.
  return qy * qx * qz;
}

static float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 eulerFromQuat(Quat q) {
  // Matrix entries of R = Ry * Rx * Rz that the angles are read from.
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y, z;
  if (std::fabs(m12) < 0.99999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {  // looking straight up or down: fold z into y
    // Here y and z turn about the same axis and the usual atan2 arguments are near zero, so only
    // their combined angle can be read.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    y = std::atan2(-m20, m00);
    z = 0;
  }
  return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat slerpShortest(Quat a, Quat b, float t) {
  float d = dot(a, b);
  // q and -q are the same rotation; flipping one takes the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {  // nearly equal: a normalised lerp is exact enough and stable
    return normalize({interpolate(a.x, b.x, t), interpolate(a.y, b.y, t), interpolate(a.z, b.z, t), interpolate(a.w, b.w, t)});
  }
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  // Theta is well above zero here, as near-equal inputs returned earlier, so dividing by s is
  // stable.
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool parseHtmlColor(const char* text, Color& out) {
  // Cleared first, so a failed parse leaves all four channels zero.
  out = {0, 0, 0, 0};
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Six digits leave alpha at 1; eight overwrite it.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}
