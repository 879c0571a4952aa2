#pragma once
// The save folder as a picture source: its files, newest first, page by page, each read and
// turned into an entry by a preparer. Entries are read fresh on every request, each from the
// last ColoringFile::kRecordTailBytes of its file (all of a smaller one): a saved colouring's
// record is at its end. A listing is one job on the executor the caller passes; a file that
// cannot be read or prepared is logged and left out of its page, while the total still counts it.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "io/coloring_file.hpp"
#include "io/serializer.hpp"
#include "io/storage.hpp"
#include "media/download/content_prepare.hpp"
#include "media/listener/listeners.hpp"
#include "media/save/save_collection.hpp"
#include "parallel/executor.hpp"
#include "parallel/executor_thread.hpp"
#include "support/exceptions.hpp"
#include "support/loger.hpp"

namespace tavo::media::provider::save {

template <class T>
struct SaveResponse {
  int totalHits = 0;                     // the matching files in the folder
  std::vector<std::shared_ptr<T>> hits;  // the entries of the page asked for
};

template <class T>
class SaveProvider {
 public:
  static constexpr const char* TAG = "SaveProvider";
  using Entry = std::shared_ptr<T>;
  using Entries = std::vector<Entry>;
  using Collections = std::vector<std::shared_ptr<ICollection>>;
  template <class R>
  using Listener = std::shared_ptr<base::listener::IDownloadListener<R>>;

  // Without a preparer the whole file is read as T's JSON.
  SaveProvider(std::string pathSave, std::string searchPattern,
               Listener<SaveResponse<T>> onDownloadListener)
      : SaveProvider(std::move(pathSave), std::move(searchPattern),
                     std::make_shared<ContentPrepare<Entry>>(wholeFileAsJson),
                     std::move(onDownloadListener)) {}
  SaveProvider(std::string pathSave, std::string searchPattern,
               std::shared_ptr<IContentPrepare<Entry>> contentPrepare,
               Listener<SaveResponse<T>> onDownloadListener)
      : state(std::make_shared<State>()), onDownloadListener(std::move(onDownloadListener)) {
    state->pathSave = std::move(pathSave);
    state->searchPattern = std::move(searchPattern);
    state->contentPrepare = std::move(contentPrepare);
  }
  ~SaveProvider() { executor->Interrupt(); }

  // The "saved" collection: its cover is the newest entry and its total the number of files;
  // without a readable newest file, no cover and 0. The id is not used.
  void getCollections(const std::string& /*id*/, base::parallel::Executor& executor,
                      Listener<Collections> listener) {
    queueListing(executor, 1, 1, listener, [listener](const SaveResponse<T>& response) {
      auto collection = std::make_shared<SaveCollection>();
      if (!response.hits.empty()) {
        collection->setCover(response.hits.front());
        collection->setTotalPhotos(response.totalHits);
      }
      if (listener) listener->OnDownload(Collections{collection});
    });
  }

  // The page's entries, newest first; pages count from 1. The id is not used.
  void getCollectionPhotos(const std::string& /*id*/, int page, int perPage,
                           base::parallel::Executor& executor, Listener<Entries> listener) {
    queueListing(executor, page, perPage, listener, [listener](const SaveResponse<T>& response) {
      if (listener) listener->OnDownload(response.hits);
    });
  }

  // The provider's own search: the query takes no part in the listing.
  void searchImage() {
    history.emplace_back(query, page);
    listOwn(page);
  }
  // Back to the search before the last one.
  void searchImageBack() {
    if (history.size() <= 1) return;
    history.pop_back();
    listOwn(history.back().second);
  }

  void setPerPage(int value) { perPage = value; }
  int getPerPage() const { return perPage; }
  SaveProvider& setQuery(std::string value) {
    query = std::move(value);
    return *this;
  }
  int GetPage() const { return page; }
  SaveProvider& SetPage(int value) {
    page = value;
    return *this;
  }
  const SaveResponse<T>& getDeviceResponse() const { return state->deviceResponse; }
  const std::vector<std::pair<std::string, int>>& getHistory() const { return history; }

 private:
  // What a queued listing needs; shared with the job so the job never reaches a provider that
  // is gone.
  struct State {
    std::string pathSave;
    std::string searchPattern;
    std::shared_ptr<IContentPrepare<Entry>> contentPrepare;
    SaveResponse<T> deviceResponse;
  };

  static Entry wholeFileAsJson(std::span<const uint8_t> data, int) {
    auto entry = base::io::SerializerJson<T>().deserialize(data);
    return entry ? std::make_shared<T>(std::move(*entry)) : nullptr;
  }

  template <class R>
  void queueListing(base::parallel::Executor& on, int listPage, int listPerPage,
                    const Listener<R>& listener,
                    std::function<void(const SaveResponse<T>&)> answer) {
    auto progress = [listener](float percent) {
      if (listener) listener->OnProgress(percent);
    };
    auto error = [listener](const std::string& message) {
      if (listener) listener->OnError(message);
    };
    on.Set([shared = state, listPage, listPerPage, progress, error, answer] {
        list(*shared, listPage, listPerPage, progress, error, answer);
      }).Run();
  }

  void listOwn(int listPage) {
    queueListing<SaveResponse<T>>(*executor, listPage, perPage, onDownloadListener,
                                  [listener = onDownloadListener](const SaveResponse<T>& response) {
                                    if (listener) listener->OnDownload(response);
                                  });
  }

  static void list(State& state, int listPage, int listPerPage,
                   const std::function<void(float)>& onProgress,
                   const std::function<void(const std::string&)>& onError,
                   const std::function<void(const SaveResponse<T>&)>& onDownload) {
    try {
      auto& storage = base::io::Storage::Get();
      auto files = storage.GetFilesFromPath(state.pathSave, state.searchPattern);
      if (files.empty()) {
        state.deviceResponse = {};
        onDownload(state.deviceResponse);
        return;
      }
      std::vector<std::pair<int64_t, base::io::JFile>> byTime;
      byTime.reserve(files.size());
      for (auto& file : files) byTime.emplace_back(file.LastModified(), std::move(file));
      std::stable_sort(byTime.begin(), byTime.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });

      const int total = static_cast<int>(byTime.size());
      const int64_t first = std::max<int64_t>(0, int64_t(listPerPage) * (int64_t(listPage) - 1));
      const int64_t end = std::min<int64_t>(int64_t(listPage) * listPerPage, total);
      SaveResponse<T> response;
      response.totalHits = total;
      for (int64_t i = first; i < end; ++i) {
        const std::string& path = byTime[size_t(i)].second.GetPath();
        try {
          // The record is at the end of the file; the picture in front of it is not needed.
          const auto bytes = storage.loadDataTail(path, base::io::ColoringFile::kRecordTailBytes);
          Entry entry = state.contentPrepare->Content(bytes, static_cast<int>(bytes.size()));
          if (entry) {
            entry->SetUrlFile(path);
            response.hits.push_back(std::move(entry));
          } else {
            base::log::Loger::get().e(TAG, "Prepare " + path + " file failed!");
          }
        } catch (const std::exception& e) {
          base::log::Loger::get().exc(e);
        }
        onProgress(100.0f * float(i - first + 1) / float(end - first));
      }
      state.deviceResponse = std::move(response);
      onDownload(state.deviceResponse);
    } catch (const std::exception& e) {
      base::JException::printStackTrace(e);
      onError(e.what());
    }
  }

  std::shared_ptr<State> state;
  Listener<SaveResponse<T>> onDownloadListener;
  std::shared_ptr<base::parallel::ExecutorThread> executor =
      std::make_shared<base::parallel::ExecutorThread>("SaveStore searchImage");
  int perPage = 20;
  std::string query;
  int page = 1;
  std::vector<std::pair<std::string, int>> history;
};

}  // namespace tavo::media::provider::save
