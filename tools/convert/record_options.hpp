#pragma once
// The converter and the stored record: --save-record writes the page's record after conversion
// (fill bits set first by --fill-all or --fill), --restore converts with a record's palette and
// metric and applies its fill bits, so a restored page can be checked against the saved one.
#include <optional>
#include <string>
#include <vector>

#include "coloring/coloring.hpp"
#include "options.hpp"

namespace quorvel::convert {

struct RecordOptions {
  std::optional<std::string> saveRecord;  // a name ending ".jpg" gets the posterised JPEG in front
  std::optional<std::string> restore;     // a record, or a saved-colouring file
  bool fillAll = false;
  std::vector<size_t> fill;
};

struct ParsedRecordOptions {
  RecordOptions options;
  std::string error;  // empty on success
};

// Takes the record options out of `args`, leaving the others for parseOptions.
ParsedRecordOptions takeRecordOptions(std::vector<std::string>& args);
std::string recordUsage();
// Whether the page's regions carry fill bits worth reporting (--restore or a --fill option).
bool carriesFillBits(const RecordOptions& record);

// Before the conversion: with --restore, reads the record into `page` and makes the conversion
// the fixed-palette one with its palette and metric. Returns an error text, empty when fine.
std::string restoreRecord(const RecordOptions& record,
                          tavo::game::coloring::quorvel::Coloring& page, Options& options,
                          const tavo::game::coloring::quorvel::Coloring::PaletteLab*& palette);

// After the conversion: applies the restored fill bits and the --fill options, then writes the
// record when asked. Returns an error text, empty when fine.
std::string finishRecord(const RecordOptions& record,
                         tavo::game::coloring::quorvel::Coloring& page);

}  // namespace quorvel::convert
