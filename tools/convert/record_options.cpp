/*
 * Handles the options around a page's stored record, in steps that bracket the conversion.
 * takeRecordOptions strips its options from the argument list, so it must run before parseOptions,
 * which refuses names it does not know. restoreRecord comes before the conversion and hands it the
 * record's metric and palette; finishRecord comes after it, applies the fills and then saves.
 * Errors come back as text, empty on success.
 */
#include "record_options.hpp"

#include <charconv>

#include "engine/json/reader.hpp"
#include "engine/picture_codec.hpp"
#include "engine/storage/file_system.hpp"
#include "io/coloring_file.hpp"
#include "io/store_json.hpp"

namespace quorvel::convert {

using tavo::base::io::ColoringFile;
using tavo::game::coloring::quorvel::Coloring;

namespace {

// Each piece between commas must be a whole number: "0,3,12" gives {0, 3, 12}, while "1,,2", "1,"
// and an empty text give nullopt. The loop's `<=` lets it see the empty piece after a trailing
// comma.
std::optional<std::vector<size_t>> regionList(const std::string& text) {
  std::vector<size_t> regions;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    size_t n = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, n);
    if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
    regions.push_back(n);
    start = end + 1;
  }
  return regions;
}

// Leaves `error` untouched on success, so the caller passes an empty string and tests it before
// using the bytes.
std::vector<uint8_t> jpegOf(const tavo::base::Bitmap& bitmap, std::string& error) {
  engine::EncodedPicture jpeg = engine::PictureCodec::encodeJpeg(bitmap.toImage(), 100);
  if (!jpeg.ok()) error = "cannot encode the page's picture: " + jpeg.error;
  return jpeg.bytes;
}

}  // namespace

ParsedRecordOptions takeRecordOptions(std::vector<std::string>& args) {
  ParsedRecordOptions parsed;
  RecordOptions& o = parsed.options;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--save-record" || arg == "--restore" || arg == "--fill";
    if (!takesValue && arg != "--fill-all") {
      rest.push_back(arg);
      continue;
    }
    if (arg == "--fill-all") {
      o.fillAll = true;
      continue;
    }
    // The first error is reported; the record options are taken out of `args` all the same.
    if (i + 1 >= args.size()) {
      if (parsed.error.empty())
        parsed.error = arg + " needs " + (arg == "--fill" ? "N,M,..." : "FILE");
      continue;
    }
    const std::string& value = args[++i];
    if (arg == "--save-record") o.saveRecord = value;
    if (arg == "--restore") o.restore = value;
    if (arg == "--fill") {
      auto regions = regionList(value);
      if (!regions && parsed.error.empty())
        parsed.error = "--fill needs region numbers separated by commas, not '" + value + "'";
      // Repeated --fill options add up, whereas a repeated --restore or --save-record keeps the
      // last file.
      if (regions) o.fill.insert(o.fill.end(), regions->begin(), regions->end());
    }
  }
  // Replaced only after the loop, because `arg` and `value` refer into `args`.
  args = std::move(rest);
  return parsed;
}

std::string recordUsage() {
  return "\nThe stored record of a page:\n"
         "  --save-record FILE     write the page's record after conversion (a FILE ending .jpg "
         "gets\n"
         "                         the posterised picture in front, as a saved colouring)\n"
         "  --fill-all             fill every region before --save-record and --json\n"
         "  --fill N,M,...         fill the regions with these numbers (0 is the first)\n"
         "  --restore FILE         convert with the palette and metric of a record or saved "
         "colouring\n"
         "                         and apply its fill bits; --json then shows each region's "
         "\"fill\"\n";
}

bool carriesFillBits(const RecordOptions& record) {
  return record.restore || record.fillAll || !record.fill.empty();
}

// On success `palette` points into `page`, so it is valid only as long as that page and its
// palette live. main therefore sets the pointer anew and calls this for each fresh page.
std::string restoreRecord(const RecordOptions& record, Coloring& page, Options& options,
                          const Coloring::PaletteLab*& palette) {
  if (!record.restore) return {};
  if (options.paletteFile || options.count || !options.rangeOptionsGiven.empty() || options.deltaE)
    return "--restore brings its own palette and metric; it takes no other conversion options";
  // The record is at the end of a saved colouring; the picture in front of it is not needed.
  std::vector<uint8_t> tail;
  try {
    tail = engine::FileSystem::readFileTail(*record.restore, ColoringFile::kRecordTailBytes);
  } catch (const std::exception& e) {
    return "cannot read '" + *record.restore + "': " + e.what();
  }
  tavo::base::io::StoreJson store;
  store.Input().FromByteArray(ColoringFile::RecordOf(tail));
  try {
    page.Restore(store);
  } catch (const engine::json::ReadError& e) {
    return "'" + *record.restore + "' is not a colouring record: " + e.what();
  }
  // A record can be read without error and still lack a palette; this must be ruled out before the
  // dereference below.
  if (!page.palette) return "the record '" + *record.restore + "' holds no palette";
  // Changes the caller's options, so each run needs its own copy: a metric left from an earlier
  // run would trip the refusal above.
  options.deltaE = page.deltaE;
  palette = &*page.palette;
  return {};
}

// The fills come before the save so that the record holds them. main calls this ahead of its own
// outputs, so a bad region number ends the run before a file is written.
std::string finishRecord(const RecordOptions& record, Coloring& page) {
  if (record.restore) page.UpdateProgress();
  if (record.fillAll) page.FillAll();
  for (size_t region : record.fill) {
    // Numbers count from 0: a page with 5 regions takes 0 to 4. Regions named before a bad number
    // are already filled in `page` when the error returns.
    if (region >= page.groups.size())
      return "--fill names region " + std::to_string(region) + ", but the page has " +
             std::to_string(page.groups.size());
    page.groups[region]->Fill(false);
  }
  if (!record.saveRecord) return {};

  tavo::base::io::StoreJson store;
  page.Store(store);
  std::vector<uint8_t> bytes = store.Output().ToByteArray();
  if (engine::FileSystem::extensionOf(*record.saveRecord) == ".jpg") {
    std::string error;
    std::vector<uint8_t> jpeg = jpegOf(page.bitmap, error);
    if (!error.empty()) return error;
    // The record must come last, since restoreRecord reads just the end of the file.
    bytes = ColoringFile::Join(jpeg, bytes);
  }
  try {
    engine::FileSystem::writeFileAtomically(*record.saveRecord, bytes);
  } catch (const std::exception& e) {
    return "cannot write '" + *record.saveRecord + "': " + e.what();
  }
  return {};
}

}  // namespace quorvel::convert
