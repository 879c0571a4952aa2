/*
 * Builds rotations and 4x4 transforms and applies them to points and directions. Matrices act on
 * column vectors, so in a product of matrices or quaternions the right factor takes effect first.
 * The quaternion routes, rotate and trs, expect unit length, which angleAxis and euler supply up
 * to rounding. Degenerate input falls back to the identity in angleAxis and inverse rather than
 * dividing by zero.
 */
#include "engine/runtime/math.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

// The axis may have any non-zero length: dividing the sine by it normalizes the axis. For 90
// degrees about (0, 0, 2), length is 2, s is 0.7071 / 2, and the result is z = w = 0.7071. A zero
// axis gives the identity.
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  if (length == 0.0f) return {};
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// The factors stand in reverse of the order they act in: z is rightmost because rotate puts the
// rightmost factor next to the vector. Swapping factors changes the result.
Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees) {
  return angleAxis(yDegrees, {0, 1, 0}) * angleAxis(xDegrees, {1, 0, 0}) *
         angleAxis(zDegrees, {0, 0, 1});
}

// Hamilton product; it does not commute, since the cross-product terms change sign when a and b
// are swapped.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Computes q * p * conjugate(q) with the vector as a quaternion of w = 0. The conjugate equals the
// inverse only at unit length; otherwise the result is also scaled by the squared length.
Vector3 Quaternion::rotate(Vector3 v) const {
  const Quaternion p{v.x, v.y, v.z, 0.0f};
  const Quaternion conjugate{-x, -y, -z, w};
  const Quaternion r = (*this) * p * conjugate;
  return {r.x, r.y, r.z};
}

// Writes the product directly instead of multiplying three matrices. Each scale factor multiplies
// a whole column, so scaling happens along the object's own axes before rotation. With q at 90
// degrees about z, s.x = 2 and t = (5, 0, 0), the first column is (0, 2, 0) and the point (1, 0,
// 0) goes to (5, 2, 0).
Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion q, Vector3 s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = 2 * (xy + wz) * s.x;
  r.at(2, 0) = 2 * (xz - wy) * s.x;
  r.at(0, 1) = 2 * (xy - wz) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = 2 * (yz + wx) * s.y;
  r.at(0, 2) = 2 * (xz + wy) * s.z;
  r.at(1, 2) = 2 * (yz - wx) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// Each pair of bounds must differ, as their difference is a divisor. With left 0 and right 1280, x
// = 0 maps to -1 and x = 1280 to 1. The z scale is negative because the view looks down -z: z =
// -zNear maps to -1 and z = -zFar to 1.
Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 r;
  r.at(0, 0) = 2.0f / (right - left);
  r.at(1, 1) = 2.0f / (top - bottom);
  r.at(2, 2) = -2.0f / (zFar - zNear);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
      r.at(row, col) = sum;
    }
  return r;
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices give w = 1 and need no divide; w = 0 has no finite point, so the undivided
  // coordinates are returned.
  if (w == 0.0f || w == 1.0f) return {x, y, z};
  return {x / w, y / w, z / w};
}

// Scale still applies, so a direction can change length.
Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Cofactor expansion (the classic 4x4 inverse of the GLU sources).
Matrix4x4 Matrix4x4::inverse() const {
  // Indices here are flat and column-major, so a[4] is row 0, column 1. inv collects the adjugate
  // in the same layout, already transposed.
  const auto& a = m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The adjugate's first row times the matrix's first column gives the determinant. For a uniform
  // scale of 2, inv[0] is 4 and det is 8, so the inverse's diagonal gets 0.5.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // Float range counts too: a uniform scale of 1e-16 underflows det to zero and also yields the
  // identity.
  if (det == 0.0f || !std::isfinite(det)) return {};
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
