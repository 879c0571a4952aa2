#pragma once
// Names that go into a request address (a user, a collection, a search) are percent-encoded, so
// a name can never change which path or parameter is asked for: "/" and "?" are escaped, and so
// are the dots of a name that is "." or "..".
#include <string>
#include <string_view>

namespace tavo::media::provider {

std::string encodeUrlComponent(std::string_view text);

}  // namespace tavo::media::provider
