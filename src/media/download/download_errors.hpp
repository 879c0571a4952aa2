#pragma once
// The texts a failed download hands to OnError (besides a server's own error body).
namespace tavo::media::provider {

// The request could not be built or started.
inline constexpr const char* kErrorServerNotResponding = "Error: Server not responding";
// No answer arrived, or the answer could not be prepared.
inline constexpr const char* kErrorDownloadFailed = "Error: Download failed";

}  // namespace tavo::media::provider
