/*
 * Gives each IO test its own storage state. The members are built before the constructor body, so
 * the home folder is already set when the old Storage is dropped, and the next Get() starts from
 * the new folder. On the way out Storage is dropped first, while the folder still exists.
 */
#pragma once
// A fresh app folder, a fresh Storage initialised over it, and a recorder of the log lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/log_recorder.hpp"
#include "io/fresh_app_folder.hpp"
#include "io/prefs.hpp"
#include "io/storage.hpp"

namespace quorvel::testing {

class IoTest : public ::testing::Test {
 protected:
  IoTest() {
    tavo::base::io::Storage::resetInstance();
    tavo::base::io::Prefs::set(nullptr);
  }
  ~IoTest() override { tavo::base::io::Storage::resetInstance(); }

  tavo::base::io::Storage& storage() { return tavo::base::io::Storage::Get(); }

  static std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // The span only views the string's characters, so the string must outlive it and stay unchanged;
  // a temporary is good only within the same full expression.
  static std::span<const uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
  }

  FreshAppFolder home;
  LogRecorder log;
};

}  // namespace quorvel::testing
