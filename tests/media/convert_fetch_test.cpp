// quorvel-convert fetching its input from an address, run as the real binary against the local
// photo-API server.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "io/fresh_app_folder.hpp"
#include "photo_api_server.hpp"

namespace {

// The status stays -1 if the program could not be started or did not exit normally.
struct ConvertRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

// The single quotes keep the shell from acting on "&" and "?" in an address, so neither argument
// may contain a single quote itself.
ConvertRun convert(const std::string& input, const std::string& svg) {
  const std::string command =
      std::string(QUORVEL_CONVERT) + " '" + input + "' --svg '" + svg + "' 2>&1";
  ConvertRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  // Reads to the end before pclose waits for the program, which could otherwise block on a full
  // pipe.
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ConvertFetchTest, AnAddressIsDownloadedAndAFailedDownloadExitsWithTwo) {
  quorvel::testing::FreshAppFolder home;
  quorvel::testing::PhotoApiServer server;
  ASSERT_TRUE(server.start());
  const std::string svg = home.file("page.svg");
  const std::string samples = QUORVEL_SAMPLES;

  struct Case {
    std::string input;
    int status;
    std::string output;  // a part of what is printed
  };
  // An empty output text is found in anything, so the successful cases are judged by their status
  // and the SVG alone.
  const Case cases[] = {
      {server.baseUrl() + "/pictures/rocket?ixid=a&w=160", 0, ""},
      {"file://" + samples + "/scaled/chelsea_640.png", 0, ""},
      {server.baseUrl() + "/no/such/picture", 2, "the server answered 404: <!DOCTYPE html>\n"},
      {server.hangupUrl(), 2, "Error: Download failed"},
      {"file://" + samples + "/missing.jpg", 2, "cannot read"},
      {"file://" + samples + "/LICENSE.txt", 2, "not a JPEG or PNG picture"},
  };
  for (const auto& c : cases) {
    // Removes the page of the case before, so that the check below tells what this run wrote;
    // removing a file that is not there is no error.
    std::filesystem::remove(svg);
    const ConvertRun run = convert(c.input, svg);
    EXPECT_EQ(run.status, c.status) << c.input << "\n" << run.output;
    EXPECT_NE(run.output.find(c.output), std::string::npos) << c.input << "\n" << run.output;
    // A failed download or an unreadable picture must leave no SVG behind.
    EXPECT_EQ(std::filesystem::exists(svg), c.status == 0) << c.input;
  }
}

TEST(ConvertFetchTest, AnErrorPageIsShownAsItsStatusAndTheStartOfItsFirstLine) {
  quorvel::testing::PhotoApiServer server;
  ASSERT_TRUE(server.start());
  quorvel::testing::FreshAppFolder home;
  const ConvertRun run = convert(server.baseUrl() + "/broken", home.file("page.svg"));
  EXPECT_EQ(run.status, 2);
  const std::string shown =
      "quorvel-convert: the server answered 500: <html><head><title>500 Internal Server "
      "Error</title> [31m<style>";
  // The output must begin with this text, so nothing is printed before the message.
  EXPECT_EQ(run.output.rfind(shown, 0), 0u) << run.output;
  // The message is one line, cut off with "..." and under 200 characters, however much the server
  // sends as its error page.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_EQ(run.output.substr(run.output.size() - 4), "...\n") << run.output;
  EXPECT_LT(run.output.size(), 200u) << run.output;
}

}  // namespace
