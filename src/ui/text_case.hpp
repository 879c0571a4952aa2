#pragma once
// Upper-casing labels (a dialog's buttons) in the game's languages: Latin with its accented
// letters, Greek and Cyrillic; scripts without case (Japanese) stay as they are.
#include <string>
#include <string_view>

namespace tavo::base::component {

// UTF-8 in, UTF-8 out; an invalid sequence comes out as U+FFFD.
std::string toUpperCase(std::string_view text);

}  // namespace tavo::base::component
