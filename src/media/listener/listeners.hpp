#pragma once
// How every asynchronous result reaches its caller, on the main thread: progress as a fraction,
// an error as text, the typed result.
#include <functional>
#include <string>

namespace tavo::base::listener {

class IProgressListener {
 public:
  virtual ~IProgressListener() = default;
  virtual void OnProgress(float progress) = 0;
};

class IErrorListener {
 public:
  virtual ~IErrorListener() = default;
  virtual void OnError(const std::string& error) = 0;
};

template <class T>
class IDownloadObjectListener {
 public:
  virtual ~IDownloadObjectListener() = default;
  virtual void OnDownload(const T& obj) = 0;
};

template <class T>
class IDownloadListener : public IDownloadObjectListener<T>,
                          public IErrorListener,
                          public IProgressListener {};

// A listener whose handlers are set by its maker; unset handlers do nothing.
template <class T>
class DownloadListener : public IDownloadListener<T> {
 public:
  std::function<void(const T&)> onDownload = [](const T&) {};
  std::function<void(float)> onProgress = [](float) {};
  std::function<void(const std::string&)> onError = [](const std::string&) {};

  void OnDownload(const T& obj) override { onDownload(obj); }
  void OnProgress(float progress) override { onProgress(progress); }
  void OnError(const std::string& error) override { onError(error); }
};

// Only a result handler, and no default: it must be set before the listener is used.
template <class T>
class DownloadObjectListener : public IDownloadObjectListener<T> {
 public:
  std::function<void(const T&)> onDownload;

  void OnDownload(const T& obj) override { onDownload(obj); }
};

class ErrorListener : public IErrorListener {
 public:
  std::function<void(const std::string&)> onError = [](const std::string&) {};
  void OnError(const std::string& error) override { onError(error); }
};

class ProgressListener : public IProgressListener {
 public:
  std::function<void(float)> onProgress = [](float) {};
  void OnProgress(float progress) override { onProgress(progress); }
};

}  // namespace tavo::base::listener
