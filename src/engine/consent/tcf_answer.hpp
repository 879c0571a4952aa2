#pragma once
// The player's answer on the consent form and the IAB TCF version 2 keys it is stored as in the
// app's default platform preferences: strings of '0' and '1' where character n (from 1) is
// purpose or vendor n, and "IABTCF_gdprApplies" 1 (the form is shown only where the GDPR
// applies). The one vendor the stand-in lists is Google's, number 755 of the Global Vendor List.
#include <array>
#include <string>

namespace engine::consent {

inline constexpr int kPurposeCount = 10;
inline constexpr int kGoogleVendor = 755;

struct ConsentAnswer {
  std::array<bool, kPurposeCount> purposes{};  // consent to purposes 1..10
  // The player lets the purposes that may rest on legitimate interest (2, 7, 8, 9 and 10) do so.
  bool legitimateInterest = true;

  static ConsentAnswer acceptAll();
  static ConsentAnswer rejectAll();
};

struct TcfKeys {
  std::string purposeConsents;
  std::string purposeLegitimateInterests;
  std::string vendorConsents;
  std::string vendorLegitimateInterests;
  int gdprApplies = 1;
};

// The vendor's consent stands when any purpose has consent; its legitimate interest when the
// player allows legitimate interest.
TcfKeys tcfKeysOf(const ConsentAnswer& answer);

// Writes the keys into the preferences file at `path` as the platform writes them (strings as
// <string>, the integer as <int value>), keeping every other entry; a file that is not XML is
// replaced (logged). False, logged, when it cannot be written.
bool writeTcfKeys(const std::string& path, const TcfKeys& keys);
// The file holds an answer ("IABTCF_PurposeConsents").
bool hasStoredAnswer(const std::string& path);

}  // namespace engine::consent
