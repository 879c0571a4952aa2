#pragma once
// The small storage interfaces: an object that writes itself to and reads itself from a store,
// and a store with its reader, writer, input and output.
#include <cstdint>
#include <span>
#include <vector>

namespace tavo::base::io {

class Input {
 public:
  virtual ~Input() = default;
  // Loads the store's content from bytes.
  virtual void FromByteArray(std::span<const uint8_t> arr) = 0;
};

class Output {
 public:
  virtual ~Output() = default;
  // The store's content as bytes.
  virtual std::vector<uint8_t> ToByteArray() = 0;
};

template <class R, class W>
class Store {
 public:
  virtual ~Store() = default;
  virtual R& Reader() = 0;
  virtual W& Writer() = 0;
  virtual io::Input& Input() = 0;
  virtual io::Output& Output() = 0;
};

template <class S>
class Stored {
 public:
  virtual ~Stored() = default;
  virtual void Store(S& store) = 0;
  virtual void Restore(S& store) = 0;
};

}  // namespace tavo::base::io
