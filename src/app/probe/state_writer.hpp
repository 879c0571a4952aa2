#pragma once
// The probe's picture of the running game as one JSON object, written at the end of a run
// (`--state FILE`) and by a script's `state FILE`. Each member is a section that writes one
// value; the probe itself registers "frame", "scene" and "elements", and a screen adds its own
// ("page", "gallery", "ads") while it lives:
//
//   sectionId_ = StateWriter::of(engine()).addSection("gallery", [weakSelf](engine::json::Writer&
//   w) {
//     ...
//   });
//   // and in onDestroyed: StateWriter::of(engine()).removeSection(sectionId_);
//
// A section that throws leaves its member out (logged); the rest is written.
#include <functional>
#include <string>
#include <vector>

#include "engine/json/writer.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::app::probe {

class StateWriter {
 public:
  using Section = std::function<void(engine::json::Writer&)>;
  using SectionId = int;

  explicit StateWriter(engine::Engine& engine);
  static StateWriter& of(engine::Engine& engine) { return engine.services().get<StateWriter>(); }

  // Members come out in the order they were added; a name that is taken is refused (logged),
  // giving 0.
  SectionId addSection(std::string member, Section write);
  void removeSection(SectionId id);

  std::string text() const;
  // Written whole or not at all: through a temporary file renamed over FILE. False, logged,
  // when it cannot be written.
  bool write(const std::string& path) const;

 private:
  struct Entry {
    SectionId id;
    std::string member;
    Section write;
  };
  std::vector<Entry> sections_;
  SectionId lastId_ = 0;
};

}  // namespace quorvel::app::probe
