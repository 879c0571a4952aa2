// Picture cards that load lazily: through the executor in the next frame, the real file
// downloader, the progress indicator (gone once the picture shows, or on an error), and the
// failure for a download that yields no picture.
#include "ui/image_load.hpp"

#include <gtest/gtest.h>

#include "engine/render/texture_2d.hpp"
#include "engine/ui/graphics/raw_image.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "io/fresh_app_folder.hpp"
#include "io/storage.hpp"
#include "media/download/downloader_picture.hpp"
#include "ui/widget_look.hpp"

namespace quorvel::testing {
namespace {

using tavo::base::component::ImageLoad;
using tavo::base::component::Picture;
using tavo::media::provider::DownloaderFilePicture;

// Decodes nothing: the download "succeeds" without a picture.
class NoPicture : public tavo::media::provider::IContentPrepare<Picture> {
 public:
  Picture Content(std::span<const uint8_t>, int) override { return nullptr; }
};

// Builds a card with a picture child and a radial indicator, and a listener that writes each
// outcome into the trace.
class ImageLoadTest : public UiTest {
 protected:
  ImageLoadTest() {
    // The member home is constructed before this body runs and destroyed after the destructor's
    // body, so both resets of the storage singleton happen while the fresh folder exists. Without
    // them one test's storage would carry over into the next.
    tavo::base::io::Storage::resetInstance();
    auto& cardRect = element("Card", {200, 100});
    auto& picture = element("RawImage", {200, 100}, &cardRect.gameObject());
    add<engine::ui::RawImage>(picture);
    add<engine::ui::AspectRatioFitter>(picture);
    auto& indicator = tavo::base::look::progress(cardRect.gameObject(), "Progress",
                                                 tavo::base::component::Progress::Type::Radial);
    // Starts hidden, so that finding it active after Load proves that Load switched it on.
    indicator.gameObject().setActive(false);
    card = &add<ImageLoad>(cardRect);
    card->progress = &indicator;
    listener = std::make_shared<tavo::base::listener::DownloadListener<Picture>>();
    // The texture is set here, by the listener. The picture is dereferenced without a check
    // because a null one is reported through onError instead, as the second test shows.
    listener->onDownload = [this](const Picture& p) {
      trace.push_back("download");
      card->SetTexture(std::make_shared<engine::Texture2D>(*p));
    };
    listener->onError = [this](const std::string& e) { trace.push_back("error: " + e); };
  }
  ~ImageLoadTest() override { tavo::base::io::Storage::resetInstance(); }

  FreshAppFolder home;
  ImageLoad* card = nullptr;
  std::shared_ptr<tavo::base::listener::DownloadListener<Picture>> listener;
};

// Checks the state on both sides of a single step: before it the job is only queued and the
// indicator is on, after it the listener has run and the picture is in place.
TEST_F(ImageLoadTest, LoadsInTheNextFrameAndTheListenerShowsThePicture) {
  card->SetDownloader(DownloaderFilePicture::make(QUORVEL_SAMPLES "/scaled/chelsea_640.jpg"));
  card->Load(listener);
  EXPECT_TRUE(card->GetProgress()->gameObject().activeSelf());
  EXPECT_NE(card->GetRunnable(), nullptr);
  EXPECT_TRUE(trace.empty());  // the executor runs the job in the next frame
  driver.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"download"}));
  EXPECT_TRUE(card->IsLoad());
  EXPECT_FALSE(card->IsError());
  EXPECT_FALSE(card->GetProgress()->gameObject().activeSelf());  // gone with the picture shown

  // The fixture never assigns rawImage; the card has found its picture child by itself.
  auto* raw = card->rawImage->getComponent<engine::ui::RawImage>();
  ASSERT_NE(raw->texture(), nullptr);
  EXPECT_EQ(raw->texture()->width(), 640);
  const auto* fitter = card->rawImage->getComponent<engine::ui::AspectRatioFitter>();
  EXPECT_EQ(fitter->mode(), engine::ui::AspectRatioFitter::Mode::EnvelopeParent);
  EXPECT_FLOAT_EQ(fitter->aspectRatio(), 640.0f / float(raw->texture()->height()));
}

TEST_F(ImageLoadTest, ADownloadWithoutAPictureIsAnError) {
  auto downloader = DownloaderFilePicture::make(QUORVEL_SAMPLES "/scaled/chelsea_640.jpg");
  // The file is real and readable, so the only thing that can fail here is turning its bytes into
  // a picture.
  downloader->setContentPrepare(std::make_shared<NoPicture>());
  card->SetDownloader(downloader);
  card->Load(listener);
  driver.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"error: Downloaded bitmap is null"}));
  EXPECT_TRUE(card->IsError());
  EXPECT_FALSE(card->IsLoad());
  EXPECT_FALSE(card->GetProgress()->gameObject().activeSelf());
}

// Covers two ways for a load to end without a call to the listener: no downloader was set, or the
// card was destroyed while its job was still queued.
TEST_F(ImageLoadTest, WithoutADownloaderOrOnceTheCardIsGoneNothingHappens) {
  card->Load(listener);
  driver.step(2);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(card->GetProgress()->gameObject().activeSelf());  // still waiting

  auto downloader = DownloaderFilePicture::make(QUORVEL_SAMPLES "/scaled/chelsea_640.jpg");
  card->SetDownloader(downloader);
  card->Load(listener);
  // Destroyed after Load but before the next step, which is when the job would have run.
  card->gameObject().destroy();
  driver.step(2);
  EXPECT_TRUE(trace.empty());
  // The local pointer keeps the downloader alive past the card, so the test can see that the
  // listener was taken off it.
  EXPECT_EQ(downloader->GetOnDownloadListener(), nullptr);
}

}  // namespace
}  // namespace quorvel::testing
