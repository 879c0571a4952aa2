#pragma once
// The JSON store a page's record is written through and read from; made fresh for every save
// and every restore.
#include <memory>
#include <string>

#include "engine/json/reader.hpp"
#include "engine/json/writer.hpp"
#include "io/stored.hpp"

namespace tavo::base::io {

class InputJson : public Input {
 public:
  // Decodes the bytes as UTF-8 (invalid sequences become U+FFFD) and reads JSON from the text.
  // The store holds a page's record: more than ColoringFile::kMaxRecordBytes is refused by the
  // first Read, undecoded.
  void FromByteArray(std::span<const uint8_t> arr) override;
  // Reads nothing until FromByteArray has run.
  engine::json::Reader& reader() { return jsonReader; }

 private:
  std::string text;
  engine::json::Reader jsonReader{""};
};

class OutputJson : public Output {
 public:
  // Closes whatever is open and returns the UTF-8 text; a failure goes to the warning log and
  // gives an empty array.
  std::vector<uint8_t> ToByteArray() override;
  engine::json::Writer& writer() { return jsonWriter; }

 private:
  engine::json::Writer jsonWriter;
};

class StoreJson : public Store<engine::json::Reader, engine::json::Writer> {
 public:
  engine::json::Reader& Reader() override { return InputJsonOf().reader(); }
  engine::json::Writer& Writer() override { return OutputJsonOf().writer(); }
  io::Input& Input() override { return InputJsonOf(); }
  io::Output& Output() override { return OutputJsonOf(); }

 private:
  InputJson& InputJsonOf();
  OutputJson& OutputJsonOf();

  std::unique_ptr<InputJson> input;
  std::unique_ptr<OutputJson> output;
};

}  // namespace tavo::base::io
