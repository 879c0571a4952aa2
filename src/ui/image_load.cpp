#include "ui/image_load.hpp"

#include "parallel/executor_thread.hpp"

namespace tavo::base::component {

using Listener = listener::IDownloadListener<Picture>;

namespace {

// The card while it is not going: a job or an answer for a card on its way out does nothing.
ImageLoad* live(const engine::WeakRef<ImageLoad>& card) {
  ImageLoad* alive = card.get();
  return alive && !alive->isDestroying() ? alive : nullptr;
}

}  // namespace

ImageLoad::ImageLoad() : executor(std::make_shared<parallel::ExecutorThread>()) {}

ImageLoad::ImageLoad(const ImageLoad& other)
    : Cloneable(other),
      progress(other.progress),
      executor(std::make_shared<parallel::ExecutorThread>()) {}

void ImageLoad::Load(std::shared_ptr<Listener> onDownloadListener) {
  if (auto* indicator = progress.get()) indicator->SetVisible(true);
  engine::WeakRef<ImageLoad> self = this;
  runnable = std::make_shared<parallel::Runnable>(parallel::Action([self, onDownloadListener] {
    if (ImageLoad* card = live(self)) card->fetch(onDownloadListener);
  }));
  if (executor) executor->Set(runnable).Run();
}

void ImageLoad::fetch(const std::shared_ptr<Listener>& caller) {
  if (!downloader) return;  // the indicator stays: there is nothing to wait for
  engine::WeakRef<ImageLoad> self = this;
  auto listener = std::make_shared<listener::DownloadListener<Picture>>();
  listener->onProgress = [self, caller](float p) {
    ImageLoad* card = live(self);
    if (!card) return;
    if (Progress* indicator = card->progress.get()) indicator->SetValue(p);
    if (caller) caller->OnProgress(p);
  };
  listener->onDownload = [self, caller](const Picture& picture) {
    ImageLoad* card = live(self);
    if (!card) return;
    if (!picture) {
      card->failed(kErrorNullBitmap, caller);
      return;
    }
    card->isLoad = true;
    // The caller shows the picture in this frame: its ring goes with it, not a moment later.
    card->hideIndicator();
    if (caller) caller->OnDownload(picture);
  };
  listener->onError = [self, caller](const std::string& error) {
    if (ImageLoad* card = live(self)) card->failed(error, caller);
  };
  downloader->SetOnDownloadListener(listener);
  downloader->init();
  downloader->download();
}

void ImageLoad::hideIndicator() {
  if (Progress* indicator = progress.get()) indicator->Hide();
}

void ImageLoad::failed(const std::string& error, const std::shared_ptr<Listener>& caller) {
  isLoad = false;
  isError = true;
  hideIndicator();  // nothing more comes: the card keeps its placeholder
  if (caller) caller->OnError(error);
}

void ImageLoad::onDestroyed() {
  if (downloader) {
    downloader->release();
    downloader.reset();
  }
  if (executor) executor->Interrupt();
}

}  // namespace tavo::base::component
