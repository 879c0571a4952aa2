/*
 * Joins a downloader, a preparer that decodes the bytes and a listener, and turns the decoded
 * picture into a texture for the caller.
 */
#include "screens/game/fetch_picture.hpp"

#include "media/download/content_prepare_picture.hpp"
#include "media/download/picture_address.hpp"
#include "media/listener/listeners.hpp"

namespace tavo::game::coloring::quorvel::screen {

using media::provider::ContentPreparePicture;
using media::provider::Picture;

void fetchPicture(const std::string& url, OnPicture onPicture, OnFetchError onError) {
  auto prepare = std::make_shared<ContentPreparePicture>();
  auto listener = std::make_shared<base::listener::DownloadListener<Picture>>();
  // Holding the preparer here keeps it alive until the answer comes, so that its decoding error
  // can still be read.
  listener->onDownload = [prepare, onPicture, onError](const Picture& picture) {
    if (!picture || !prepare->getError().empty()) {
      onError("Error: not a picture: " + prepare->getError());
      return;
    }
    auto texture = std::make_shared<engine::Texture2D>(*picture);
    texture->setWrapMode(engine::WrapMode::Repeat);
    texture->setFilterMode(engine::FilterMode::Trilinear);
    onPicture(std::move(texture));
  };
  listener->onError = onError;
  auto downloader = media::provider::makePictureDownloader(url);
  // The preparer and listener go in before the start, because a file answers at once.
  downloader->setContentPrepare(prepare);
  downloader->SetOnDownloadListener(std::move(listener));
  downloader->init();
  downloader->download();
}

}  // namespace tavo::game::coloring::quorvel::screen
