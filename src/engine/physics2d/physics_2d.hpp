#pragma once
// The engine's 2D trigger world: every created collider of an engine, and the trigger step that
// the frame runs after the input snapshot and before the components' per-frame calls
// (Engine::setTriggerStep, installed when the first collider is made).
//
// A step finds the pairs of switched-on colliders of active objects that touch and whose layers
// touch, and reports each pair that did not touch in the step before to both objects
// (GameObject::sendTriggerContact). The pairs that begin in one step are reported front to back:
// first the pair whose upper collider lies highest (the smaller world z, as the camera looks
// along +z; at equal z the collider made later, as later draws cover earlier ones), its upper
// collider's object first. So a brush touching a region and the larger one it lies in reports
// the inner region first, and a report that switches the brush off ends the brush's other
// contacts of that step: a collider switched off, or destroyed, by an earlier report of the same
// step reports nothing more, and its pairs count as not having begun.
//
// Colliders on one object never touch each other. The broad phase is a grid per layer over the
// colliders' world boxes, rebuilt only when one of them moved, changed or was switched; a layer
// is only placed in the world when a layer that touches it has switched-on colliders, so a page
// of region colliders costs nothing while the brush is off.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics2d/broad_phase_grid.hpp"
#include "engine/physics2d/collider_2d.hpp"

namespace engine {

class Engine;
class GameObject;

class Physics2D {
 public:
  static constexpr int kLayers = 32;

  explicit Physics2D(Engine& engine);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The engine's trigger world, made on first use.
  static Physics2D& of(Engine& engine);

  // Layers touch each other unless told otherwise (both ways at once). Out-of-range layers are
  // refused with an error.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool layersTouch(int layerA, int layerB) const;

  // The trigger step; the engine runs it every frame.
  void step();

 private:
  friend class Collider2D;

  // Both registration orders, lower first: which pairs touched in the step before.
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Collider2D* upper;
    Collider2D* lower;
    PairKey key;
  };
  // A parent's world matrix, worked out once a step; its version tells a collider whether the
  // parent moved since the collider was placed (versions are never reused).
  struct ParentWorld {
    const GameObject* parent;
    Matrix4x4 matrix;
    uint64_t version;
    uint64_t step;
  };
  struct Layer {
    std::vector<Collider2D*> members;  // switched on, this step
    bool placed = false;               // members placed in the world this step
    bool moved = false;                // one of them changed since the grid was built
    std::vector<uint64_t> gridOrders;  // who the grid was built over
    BroadPhaseGrid grid;
    bool gridCurrent = false;
  };

  void add(Collider2D& collider);
  void remove(Collider2D& collider);
  static bool takesPart(const Collider2D& collider);
  void placeLayer(Layer& layer);
  void place(Collider2D& collider, Layer& layer);
  const ParentWorld& worldOf(const GameObject* parent);
  BroadPhaseGrid& gridOf(Layer& layer);
  void findPairs(Layer& a, Layer& b);
  void consider(Collider2D& x, Collider2D& y);
  bool touch(Collider2D& x, Collider2D& y);
  // The pairs of touching_ that began, front to back; remembers what touches for the next step.
  void report();

  Engine& engine_;
  std::vector<Collider2D*> colliders_;
  uint64_t nextOrder_ = 1;
  std::array<uint32_t, kLayers> touchMask_;
  std::array<Layer, kLayers> layers_;
  std::vector<Pair> touching_;
  std::vector<PairKey> touchedBefore_;  // sorted
  std::vector<ParentWorld> parentWorlds_;
  uint64_t nextParentVersion_ = 1;
  uint64_t steps_ = 0;
  std::vector<Vector2> scratchA_, scratchB_;
};

}  // namespace engine
