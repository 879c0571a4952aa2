#pragma once
// A picture card that loads its picture lazily: Load hands a fetch job to the executor (by
// default its own ExecutorThread, so the job runs in the next frame), the job starts the
// downloader, and the progress indicator over the card follows the download. The picture is
// given to the caller's listener, which shows it with SetTexture; the indicator goes at once
// then, and at once on an error, which leaves the card its placeholder.
//
// When the card goes, its downloader is released (a request still running reports nothing) and
// its executor interrupted.
#include <memory>
#include <string>

#include "media/download/content_prepare_picture.hpp"
#include "media/download/downloader.hpp"
#include "media/listener/listeners.hpp"
#include "parallel/executor.hpp"
#include "parallel/runnable.hpp"
#include "ui/image_base.hpp"
#include "ui/progress.hpp"

namespace tavo::base::component {

using Picture = media::provider::Picture;

class ImageLoad : public engine::Cloneable<ImageLoad, ImageBase> {
 public:
  static constexpr const char* TAG = "ImageLoad";
  static constexpr const char* kErrorNullBitmap = "Downloaded bitmap is null";

  ImageLoad();
  // A clone gets its own executor and nothing of the original's load.
  ImageLoad(const ImageLoad& other);

  // The indicator over the card.
  engine::WeakRef<Progress> progress;

  const std::shared_ptr<media::provider::Downloader<Picture>>& GetDownloader() const {
    return downloader;
  }
  void SetDownloader(std::shared_ptr<media::provider::Downloader<Picture>> d) {
    downloader = std::move(d);
  }
  void SetExecutor(std::shared_ptr<parallel::Executor> e) { executor = std::move(e); }
  const std::shared_ptr<parallel::IRunnable>& GetRunnable() const { return runnable; }
  Progress* GetProgress() const { return progress.get(); }
  bool IsLoad() const { return isLoad; }
  void SetIsLoad(bool b) { isLoad = b; }
  bool IsError() const { return isError; }
  void SetError(bool b) { isError = b; }

  // Shows the indicator and starts the fetch; the listener (may be none) hears its progress,
  // the picture or the error text.
  void Load(std::shared_ptr<listener::IDownloadListener<Picture>> onDownloadListener);

 protected:
  void onDestroyed() override;

 private:
  void fetch(const std::shared_ptr<listener::IDownloadListener<Picture>>& caller);
  void hideIndicator();
  void failed(const std::string& error,
              const std::shared_ptr<listener::IDownloadListener<Picture>>& caller);

  std::shared_ptr<media::provider::Downloader<Picture>> downloader;
  std::shared_ptr<parallel::Executor> executor;
  std::shared_ptr<parallel::IRunnable> runnable;
  bool isLoad = false;
  bool isError = false;
};

}  // namespace tavo::base::component
