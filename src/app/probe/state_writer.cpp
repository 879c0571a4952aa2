/*
 * Collects JSON values from registered callbacks and saves them as one object. The constructor
 * adds three sections that read the engine each time text() runs, so the engine must outlive the
 * writer. text() calls the sections in the order they were added, and write() saves that text. A
 * failing section costs only its own member, while a file error makes write() return false.
 */
#include "app/probe/state_writer.hpp"

#include <cstdio>
#include <fstream>

#include "app/probe/ui_elements.hpp"
#include "engine/platform_log.hpp"

namespace quorvel::app::probe {

namespace {

void log(std::string_view line) { engine::PlatformLog::write(engine::LogSeverity::Error, line); }

void writeElements(engine::json::Writer& w, engine::Engine& engine) {
  w.StartArray();
  for (const UiElement& e : listUiElements(engine)) {
    w.StartObject();
    w.PropertyName("path");
    w.String(e.path);
    w.PropertyName("rect");
    w.StartArray();
    for (const float v : {e.rect.x, e.rect.y, e.rect.width, e.rect.height}) w.Float(v);
    w.EndArray();
    w.PropertyName("visible");
    w.Bool(e.visible);
    // The members "interactable" and "text" are left out when the element has no such value, so a
    // reader can tell "not a control" from false.
    if (e.interactable) {
      w.PropertyName("interactable");
      w.Bool(*e.interactable);
    }
    if (e.text) {
      w.PropertyName("text");
      w.String(*e.text);
    }
    w.EndObject();
  }
  w.EndArray();
}

}  // namespace

StateWriter::StateWriter(engine::Engine& engine) {
  addSection("frame",
             [&engine](engine::json::Writer& w) { w.Int64(int64_t(engine.time().frameCount())); });
  addSection("scene",
             [&engine](engine::json::Writer& w) { w.String(engine.activeScene().name()); });
  addSection("elements", [&engine](engine::json::Writer& w) { writeElements(w, engine); });
}

StateWriter::SectionId StateWriter::addSection(std::string member, Section write) {
  for (const Entry& entry : sections_)
    if (entry.member == member) {
      log("State: a section \"" + member + "\" is there already; remove it first");
      return 0;
    }
  // Ids count up from 1 and are not used again after a removal, which keeps 0 free to mean a
  // refused name.
  sections_.push_back({++lastId_, std::move(member), std::move(write)});
  return lastId_;
}

void StateWriter::removeSection(SectionId id) {
  // An id that is not registered, the 0 of a refused section among them, removes nothing.
  std::erase_if(sections_, [id](const Entry& entry) { return entry.id == id; });
}

std::string StateWriter::text() const {
  std::string out = "{";
  for (const Entry& entry : sections_) {
    // Each member is written apart first, so a section that fails halfway leaves nothing behind.
    engine::json::Writer name, value;
    try {
      name.String(entry.member);
      entry.write(value);
      // A section that returns without finishing its value takes the same way out as one that
      // throws.
      if (!value.IsComplete()) throw engine::json::WriteError("the value is not complete");
    } catch (const std::exception& e) {
      log("State: section \"" + entry.member + "\" failed: " + e.what());
      continue;
    }
    // `out` starts as "{", so a size above 1 means a member is already there. Skipped sections
    // therefore leave no stray comma.
    if (out.size() > 1) out += ',';
    out += name.text() + ':' + value.text();
  }
  return out + "}";
}

bool StateWriter::write(const std::string& path) const {
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text();
    // Flushing here brings a failed write to light while the old file at `path` is still
    // untouched. The inner block then closes the stream before the rename.
    if (!file.flush()) {
      log("State: cannot write \"" + path + "\"");
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    log("State: cannot write \"" + path + "\"");
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace quorvel::app::probe
