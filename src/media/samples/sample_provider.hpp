#pragma once
// The samples folder as a picture source, so the game has pictures to colour with no network:
// every NAME_640.jpg (or NAME_1280.jpg alone) of the folder is one photo, in name order. The
// folder is the samples_folder setting (QUORVEL_SAMPLES_FOLDER), by default the game's own
// assets. A listing is one job on the executor the caller passes, read fresh each time; a folder
// that is missing or empty gives an empty collection, never an error.
#include <memory>
#include <string>
#include <vector>

#include "media/listener/listeners.hpp"
#include "media/samples/sample_collection.hpp"
#include "media/samples/sample_photo.hpp"
#include "parallel/executor.hpp"

namespace tavo::media::provider::samples {

class SampleProvider {
 public:
  using Collections = std::vector<std::shared_ptr<ICollection>>;
  using Photos = std::vector<std::shared_ptr<IPhoto>>;

  // The folder is read from the settings now.
  SampleProvider();
  explicit SampleProvider(std::string folder) : folder(std::move(folder)) {}

  // The "samples" collection: its cover is the first photo and its total the number of photos.
  void getCollections(
      base::parallel::Executor& executor,
      std::shared_ptr<base::listener::IDownloadListener<Collections>> listener) const;
  // The page's photos; pages count from 1.
  void getCollectionPhotos(
      int page, int perPage, base::parallel::Executor& executor,
      std::shared_ptr<base::listener::IDownloadListener<Photos>> listener) const;

  // Every photo of the folder, in name order.
  std::vector<std::shared_ptr<SamplePhoto>> listPhotos() const;

 private:
  std::string folder;
};

}  // namespace tavo::media::provider::samples
