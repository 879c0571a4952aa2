#include "fetch.hpp"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/http/http_client.hpp"
#include "engine/runtime/engine.hpp"
#include "media/download/downloader_picture.hpp"
#include "media/download/picture_address.hpp"

namespace quorvel::convert {
namespace {

using tavo::media::provider::ContentPreparePicture;
using tavo::media::provider::Downloader;
using tavo::media::provider::pathOfFileAddress;
using tavo::media::provider::Picture;

// A server's error page may be pages of HTML, and the converter prints one error line: the
// status and the page's first line, cut short, with control characters shown as spaces.
constexpr size_t kShownAnswerBytes = 120;

std::string errorAnswerLine(int status, const std::string& body) {
  const size_t start = body.find_first_not_of(" \t\r\n");
  std::string line = start == std::string::npos
                         ? ""
                         : body.substr(start, body.find_first_of("\r\n", start) - start);
  if (line.size() > kShownAnswerBytes) {
    size_t end = kShownAnswerBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;  // whole UTF-8
    line = line.substr(0, end) + "...";
  }
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return "the server answered " + std::to_string(status) + (line.empty() ? "" : ": " + line);
}

}  // namespace

bool isFetchAddress(const std::string& source) {
  return tavo::media::provider::isHttpAddress(source) ||
         tavo::media::provider::isFileAddress(source);
}

engine::DecodedPicture fetchPicture(const std::string& address) {
  engine::Engine engine;  // the frame loop the downloads are driven by
  engine.setPlatform(std::make_unique<engine::HeadlessPlatform>());

  const bool fromFile = tavo::media::provider::isFileAddress(address);
  std::shared_ptr<Downloader<Picture>> downloader;
  std::shared_ptr<tavo::media::provider::DownloaderHttpPicture> overHttp;
  if (fromFile) {
    downloader = tavo::media::provider::DownloaderFilePicture::make(pathOfFileAddress(address));
  } else {
    overHttp = tavo::media::provider::DownloaderHttpPicture::make(address);
    downloader = overHttp;
  }
  auto prepare = std::make_shared<ContentPreparePicture>();
  downloader->setContentPrepare(prepare);

  std::optional<Picture> picture;
  std::optional<std::string> error;
  auto listener = std::make_shared<tavo::base::listener::DownloadListener<Picture>>();
  listener->onDownload = [&picture](const Picture& result) { picture = result; };
  listener->onError = [&error](const std::string& text) { error = text; };
  downloader->SetOnDownloadListener(listener);
  downloader->init();
  downloader->download();
  // The request's time-out bounds the whole download, however slowly a server trickles its
  // answer, so this loop ends within it.
  while (!picture && !error) {
    engine::http::HttpClient::shared().wait(10);
    engine.step(0.01);
  }

  if (error && overHttp && overHttp->getIsDownload())
    return {{}, errorAnswerLine(overHttp->getResponseCode(), *error)};
  if (error) return {{}, *error};
  if (fromFile && !downloader->getIsDownload())
    return {{}, "cannot read '" + pathOfFileAddress(address) + "'"};
  if (!prepare->getError().empty())
    return {{}, "'" + address + "' is not a picture we can read: " + prepare->getError()};
  return {**picture, {}};
}

}  // namespace quorvel::convert
