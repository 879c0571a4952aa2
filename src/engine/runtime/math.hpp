#pragma once
// The few 3D types the scene tree needs: positions, rotations and 4x4 matrices.
#include <array>

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend bool operator==(const Vector3&, const Vector3&) = default;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
};

// Unit quaternion; identity by default.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion angleAxis(float degrees, Vector3 axis);
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  Vector3 rotate(Vector3 v) const;
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

// Column-major 4x4 matrix (m[column * 4 + row]), as OpenGL takes it.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  // Translation * rotation * scale.
  static Matrix4x4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
  // Right-handed orthographic projection onto clip space [-1, 1].
  static Matrix4x4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float at(int row, int column) const { return m[column * 4 + row]; }
  float& at(int row, int column) { return m[column * 4 + row]; }
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  Vector3 multiplyPoint(Vector3 p) const;   // with perspective divide
  Vector3 multiplyVector(Vector3 v) const;  // ignores translation
  // The inverse; a singular matrix gives the identity (and nothing else to rely on).
  Matrix4x4 inverse() const;
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

}  // namespace engine
