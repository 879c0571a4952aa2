// Any bytes as a colouring record: Restore either reads them or fails with a ReadError.
#include <cstddef>
#include <cstdint>

#include "coloring/coloring.hpp"
#include "engine/json/reader.hpp"
#include "io/store_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavo::base::io::StoreJson store;
  store.Input().FromByteArray({data, size});
  tavo::game::coloring::quorvel::Coloring coloring;
  try {
    coloring.Restore(store);
  } catch (const engine::json::ReadError&) {
  }
  return 0;
}
