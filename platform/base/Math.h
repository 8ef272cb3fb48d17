#pragma once
// Small value types shared by the engine and the app: vectors, quaternions, colours.
// Rotations use degrees at the API and one Euler order everywhere: a rotation (x, y, z)
// turns about z first, then about x, then about y (q = qy * qx * qz).

#include <cmath>
#include <limits>

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(Quat a, Quat b) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color a, Color b) = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline float interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 interpolate(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }
/// `v` kept within 0 to 1; a value that is not a number counts as 0 (widget values).
inline float clamp01(float v) { return std::isnan(v) ? 0.0f : v < 0 ? 0.0f : v > 1 ? 1.0f : v; }
/// `v` without its fraction, held within int's range (NaN gives 0): a plain cast of a number
/// outside the range is undefined.
inline int saturatedInt(double v) {
  if (std::isnan(v)) return 0;
  if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(v);
}

Quat operator*(Quat a, Quat b);
/// Rotates v by q.
Vec3 rotate(Quat q, Vec3 v);
Quat inverse(Quat q);
Quat normalize(Quat q);
float dot(Quat a, Quat b);
/// Quaternion from Euler angles in degrees (z, then x, then y).
Quat quatFromEuler(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), of a unit quaternion.
Vec3 eulerFromQuat(Quat q);
/// Rotation of `degrees` about `axis` (need not be unit length).
Quat quatFromAxisAngle(Vec3 axis, float degrees);
/// Spherical interpolation along the shorter of the two arcs.
Quat slerpShortest(Quat a, Quat b, float t);

/// Parses "#rrggbb" or "#rrggbbaa"; false (and colour (0, 0, 0, 0)) when it does not parse.
bool parseHtmlColor(const char* text, Color& out);
