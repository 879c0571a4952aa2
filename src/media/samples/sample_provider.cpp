/*
 * Turns a folder of JPEG files into photos by pairing the two sizes of each name. Both listing
 * calls queue a job that rescans the folder through listPhotos and hands the result to the
 * listener, so the total and the pages can differ if files change between calls.
 */
#include "media/samples/sample_provider.hpp"

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/storage/app_settings.hpp"
#include "engine/storage/file_system.hpp"

namespace tavo::media::provider::samples {

namespace {

constexpr engine::Setting kSamplesFolder{"samples_folder", QUORVEL_SAMPLES_FOLDER};
constexpr std::string_view kSmallSuffix = "_640.jpg";
constexpr std::string_view kLargeSuffix = "_1280.jpg";

// Strictly longer, so a file called just "_640.jpg" is skipped and no photo has an empty name.
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

SamplePhoto::SamplePhoto(std::string name, std::string small, std::string large)
    : name(std::move(name)), small(std::move(small)), large(std::move(large)) {}

std::string SamplePhoto::getCustomImageURL(int longSide) const {
  const std::string& path =
      (longSide <= kSmallSide && !small.empty()) || large.empty() ? small : large;
  return "file://" + path;
}

SampleProvider::SampleProvider() : folder(engine::AppSettings::get(kSamplesFolder)) {}

std::vector<std::shared_ptr<SamplePhoto>> SampleProvider::listPhotos() const {
  // name -> (640 path, 1280 path); the map keeps them in name order.
  std::map<std::string, std::pair<std::string, std::string>> sizes;
  if (!engine::FileSystem::directoryExists(folder)) return {};
  for (const std::string& file : engine::FileSystem::listFiles(folder, "*.jpg")) {
    const std::string path = engine::FileSystem::combine(folder, file);
    if (endsWith(file, kSmallSuffix))
      sizes[file.substr(0, file.size() - kSmallSuffix.size())].first = path;
    else if (endsWith(file, kLargeSuffix))
      sizes[file.substr(0, file.size() - kLargeSuffix.size())].second = path;
  }
  std::vector<std::shared_ptr<SamplePhoto>> photos;
  for (const auto& [name, paths] : sizes)
    photos.push_back(std::make_shared<SamplePhoto>(name, paths.first, paths.second));
  return photos;
}

void SampleProvider::getCollections(
    base::parallel::Executor& executor,
    std::shared_ptr<base::listener::IDownloadListener<Collections>> listener) const {
  // The job holds its own copies of the provider and the listener pointer, so it doesn't depend on
  // this object still existing when it runs.
  executor
      .Set([provider = *this, listener] {
        const auto photos = provider.listPhotos();
        auto collection = std::make_shared<SampleCollection>();
        // front() on an empty vector is undefined, so an empty folder leaves the cover unset.
        if (!photos.empty()) collection->setCover(photos.front());
        collection->setTotalPhotos(int(photos.size()));
        if (listener) listener->OnDownload(Collections{collection});
      })
      .Run();
}

void SampleProvider::getCollectionPhotos(
    int page, int perPage, base::parallel::Executor& executor,
    std::shared_ptr<base::listener::IDownloadListener<Photos>> listener) const {
  executor
      .Set([provider = *this, page, perPage, listener] {
        const auto photos = provider.listPhotos();
        // With 45 photos and 20 per page, page 3 covers indexes 40 to 44, and page 4 starts at 60,
        // past the end, so it is empty. Page 0 ends at 0 and is empty too. The 64-bit products
        // keep large page numbers from overflowing int.
        const int64_t first = std::max<int64_t>(0, int64_t(perPage) * (int64_t(page) - 1));
        const int64_t end = std::min<int64_t>(int64_t(page) * perPage, int64_t(photos.size()));
        Photos hits;
        for (int64_t i = first; i < end; ++i) hits.push_back(photos[size_t(i)]);
        if (listener) listener->OnDownload(hits);
      })
      .Run();
}

}  // namespace tavo::media::provider::samples
