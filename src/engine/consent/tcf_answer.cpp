/*
 * Turns a ConsentAnswer into IAB TCF keys and keeps them in an XML preferences file. tcfKeysOf()
 * derives the bit strings, writeTcfKeys() puts them into the file's map beside its other entries,
 * and hasStoredAnswer() looks for one of them. Both file functions load through readPreferences(),
 * which gives an empty document for a missing file.
 */
#include "engine/consent/tcf_answer.hpp"

#include <pugixml.hpp>
#include <sstream>

#include "engine/platform_log.hpp"
#include "engine/storage/file_system.hpp"

namespace engine::consent {

namespace {

// Only these purposes follow the legitimate interest switch; the bits of the others stay 0
// whatever the answer.
constexpr std::array<int, 5> kLegitimateInterestPurposes = {2, 7, 8, 9, 10};
constexpr size_t kMaxPreferencesBytes = size_t(1) << 20;

// Ids count from 1 and characters from 0: with a count of 5 and ids 2 and 4 set, the result is
// "01010".
std::string bits(size_t count, auto isSet) {
  std::string out(count, '0');
  for (size_t n = 1; n <= count; ++n)
    if (isSet(int(n))) out[n - 1] = '1';
  return out;
}

// The document in the file; empty when there is none or it is not XML (logged).
pugi::xml_document readPreferences(const std::string& path) {
  pugi::xml_document doc;
  if (!FileSystem::fileExists(path)) return doc;
  try {
    const std::vector<uint8_t> bytes = FileSystem::readFile(path, kMaxPreferencesBytes);
    if (!doc.load_buffer(bytes.data(), bytes.size())) {
      PlatformLog::write(LogSeverity::Error,
                         "Consent stand-in: " + path + " is not XML; it is written anew");
      // A failed parse can leave the part read before the error in the document.
      doc.reset();
    }
  } catch (const std::exception& e) {
    PlatformLog::write(LogSeverity::Error,
                       "Consent stand-in: " + path + " cannot be read (" + e.what() + ")");
  }
  return doc;
}

// The entry `name` of the map, made when missing, emptied of its text and attributes but the name.
pugi::xml_node entry(pugi::xml_node map, const char* kind, const char* name) {
  // The old entry goes whatever its kind, and the new one is appended, so a rewritten key moves to
  // the end of the map. The loop must stop after the removal, since its iterator stands on the
  // removed node.
  for (pugi::xml_node node : map.children())
    if (std::string_view(node.attribute("name").value()) == name) {
      map.remove_child(node);
      break;
    }
  pugi::xml_node node = map.append_child(kind);
  node.append_attribute("name") = name;
  return node;
}

}  // namespace

// Sets only the purposes, as rejectAll() sets only the legitimate interest. Each leaves the other
// part at the struct's default, so changing a default changes these answers.
ConsentAnswer ConsentAnswer::acceptAll() {
  ConsentAnswer answer;
  answer.purposes.fill(true);
  return answer;
}

ConsentAnswer ConsentAnswer::rejectAll() {
  ConsentAnswer answer;
  answer.legitimateInterest = false;
  return answer;
}

TcfKeys tcfKeysOf(const ConsentAnswer& answer) {
  const auto consented = [&](int p) { return answer.purposes[size_t(p - 1)]; };
  const auto interest = [&](int p) {
    if (!answer.legitimateInterest) return false;
    for (int q : kLegitimateInterestPurposes)
      if (q == p) return true;
    return false;
  };
  bool anyConsent = false;
  for (bool p : answer.purposes) anyConsent = anyConsent || p;
  TcfKeys keys;
  keys.purposeConsents = bits(kPurposeCount, consented);
  // With the interest allowed and ten purposes this gives "0100001111".
  keys.purposeLegitimateInterests = bits(kPurposeCount, interest);
  // The string is just long enough to reach kGoogleVendor, and only that last bit can be set.
  // Consent to a single purpose is enough to set it.
  keys.vendorConsents =
      bits(kGoogleVendor, [&](int v) { return anyConsent && v == kGoogleVendor; });
  keys.vendorLegitimateInterests =
      bits(kGoogleVendor, [&](int v) { return answer.legitimateInterest && v == kGoogleVendor; });
  keys.gdprApplies = 1;
  return keys;
}

bool writeTcfKeys(const std::string& path, const TcfKeys& keys) {
  pugi::xml_document doc = readPreferences(path);
  pugi::xml_node map = doc.child("map");
  if (!map) {
    // Clears any other root element, so that the map becomes the only one.
    doc.reset();
    map = doc.append_child("map");
  }
  const std::pair<const char*, const std::string*> strings[] = {
      {"IABTCF_PurposeConsents", &keys.purposeConsents},
      {"IABTCF_PurposeLegitimateInterests", &keys.purposeLegitimateInterests},
      {"IABTCF_VendorConsents", &keys.vendorConsents},
      {"IABTCF_VendorLegitimateInterests", &keys.vendorLegitimateInterests},
  };
  for (const auto& [name, value] : strings) entry(map, "string", name).text() = value->c_str();
  // An int entry keeps its value in an attribute while the strings are element text, as in
  // Android's shared preferences files.
  entry(map, "int", "IABTCF_gdprApplies").append_attribute("value") = keys.gdprApplies;
  std::ostringstream text;
  doc.save(text, "    ", pugi::format_default, pugi::encoding_utf8);
  const std::string out = text.str();
  try {
    FileSystem::createDirectory(FileSystem::parentOf(path));
    FileSystem::writeFileAtomically(path,
                                    {reinterpret_cast<const uint8_t*>(out.data()), out.size()});
    return true;
  } catch (const std::exception& e) {
    PlatformLog::write(LogSeverity::Error,
                       "Consent stand-in: " + path + " cannot be written (" + e.what() + ")");
    return false;
  }
}

bool hasStoredAnswer(const std::string& path) {
  // Only the key's presence counts, not its bits, so an answer that rejected everything is a
  // stored answer too.
  const pugi::xml_document doc = readPreferences(path);
  for (pugi::xml_node node : doc.child("map").children("string"))
    if (std::string_view(node.attribute("name").value()) == "IABTCF_PurposeConsents") return true;
  return false;
}

}  // namespace engine::consent
