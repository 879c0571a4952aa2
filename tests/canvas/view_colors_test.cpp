// The palette bar beside the colouring view: the current entry and its size, an entry leaving
// once its colour is done and its neighbour taking over, and fill bits restored from a record
// giving what the same fills by hand give, a full restore emptying the bar in one frame.
#include <gtest/gtest.h>

#include "canvas/view_fixture.hpp"

namespace {

using quorvel::testing::ViewTest;

class ViewColorsTest : public ViewTest {
 protected:
  // The palette indexes of the entries still in the bar, in its order.
  std::vector<size_t> entries() const {
    std::vector<size_t> indexes;
    const auto& colors = page->GetColors();
    for (const auto& entry : bar->listItems) {
      const ItemColor* item = entry->getComponent<ItemColor>();
      for (size_t i = 0; i < colors.size(); ++i)
        if (tavo::base::colorsEqual(colors[i], item->GetColor())) indexes.push_back(i);
    }
    return indexes;
  }
  size_t currentIndex() const {
    const engine::GameObject* current = bar->GetCurrentItem();
    for (size_t i = 0; i < bar->listItems.size(); ++i)
      if (bar->listItems[i].get() == current) return entries()[i];
    return size_t(-1);
  }
  float sizeOf(size_t position) const {
    return bar->listItems[position]->getComponent<engine::ui::RectTransform>()->sizeDelta().x;
  }
  // The regions of palette colour `index`.
  std::vector<size_t> regionsOf(size_t index) const {
    std::vector<size_t> regions;
    for (size_t i = 0; i < page->groups.size(); ++i)
      if (tavo::base::colorsEqual(page->groups[i]->colorRgb, page->GetColors()[index]))
        regions.push_back(i);
    return regions;
  }
};

TEST_F(ViewColorsTest, TheCurrentEntryGrowsAQuarterAndTheOneBeforeShrinksBack) {
  build();
  bar->SetCurrentItem(bar->listItems[0].get());
  driver.step(70);  // past the second the animation takes
  EXPECT_NEAR(sizeOf(0), kEntry * 1.25f, 1e-3);
  bar->SetCurrentItem(bar->listItems[1].get());
  driver.step(70);
  EXPECT_NEAR(sizeOf(0), kEntry, 1e-3);
  EXPECT_NEAR(sizeOf(1), kEntry * 1.25f, 1e-3);
}

TEST_F(ViewColorsTest, AFinishedColourLeavesOnceAndItsNextNeighbourBecomesCurrent) {
  build();
  bar->SetCurrentItem(bar->listItems[1].get());
  driver.step(70);
  const std::vector<size_t> all = entries();
  ASSERT_EQ(all.size(), 3u);
  int completions = 0;
  bar->eventColoringComplete.addListener([&] { ++completions; });
  const std::vector<size_t> regions = regionsOf(all[1]);
  for (size_t region : regions) page->groups[region]->Fill(false);
  driver.step(30);  // the progress still running to 0: the entry stays
  EXPECT_EQ(entries(), all);
  driver.step(150);  // the progress at 0, then the entry shrunk away
  EXPECT_EQ(entries(), (std::vector<size_t>{all[0], all[2]}));
  EXPECT_EQ(currentIndex(), all[2]);
  EXPECT_EQ(completions, 0);
  // The last entry done: the one before it takes over.
  for (size_t region : regionsOf(all[2])) page->groups[region]->Fill(false);
  driver.step(180);
  EXPECT_EQ(entries(), (std::vector<size_t>{all[0]}));
  EXPECT_EQ(currentIndex(), all[0]);
}

// A colour chosen while the finished one shrinks away stays chosen: the neighbour does not take
// over from the player's choice.
TEST_F(ViewColorsTest, AColourChosenWhileTheFinishedOneLeavesStaysCurrent) {
  build();
  bar->SetCurrentItem(bar->listItems[1].get());
  driver.step(70);
  const std::vector<size_t> all = entries();
  ASSERT_EQ(all.size(), 3u);
  for (size_t region : regionsOf(all[1])) page->groups[region]->Fill(false);
  driver.step(60);  // the progress at 0: the entry starts to shrink
  bar->SetCurrentItem(bar->listItems[0].get());
  driver.step(120);
  EXPECT_EQ(entries(), (std::vector<size_t>{all[0], all[2]}));
  EXPECT_EQ(currentIndex(), all[0]);
}

TEST_F(ViewColorsTest, RestoredFillBitsGiveTheStateTheSameFillsByHandGive) {
  // By hand: one colour's regions and one more region, each by its own fill.
  build();
  const std::vector<size_t> colour = regionsOf(0);
  std::vector<int32_t> progress;
  view->eventProgressChange.addListener([&](int32_t p) { progress.push_back(p); });
  for (size_t region : colour) page->groups[region]->Fill(false);
  page->groups[1]->Fill(false);
  driver.step(200);
  const std::vector<uint8_t> bits = page->GetProgressForStore();
  const std::vector<size_t> left = entries();
  const size_t filledByHand = view->poligonsFill.size();

  // Restored: a fresh view on a fresh page, the same bits applied at once.
  quorvel::testing::EngineDriver other;
  quorvel::testing::ViewRig restored(other);
  restored.build(quorvel::testing::kNineRegions);
  std::vector<int32_t> restoredProgress;
  restored.view->eventProgressChange.addListener([&](int32_t p) { restoredProgress.push_back(p); });
  restored.page->SetProgress(bits);
  restored.page->UpdateProgress();
  other.step(200);
  EXPECT_EQ(restored.page->GetProgressForStore(), bits);
  EXPECT_EQ(restored.view->poligonsFill.size(), filledByHand);
  EXPECT_EQ(restoredProgress.back(), progress.back());
  EXPECT_EQ(restored.bar->listItems.size(), left.size());
  EXPECT_EQ(left.size(), 2u);
}

TEST_F(ViewColorsTest, AFullRestoreEmptiesTheBarInOneFrameAndCompletesOnce) {
  build();
  bar->SetCurrentItem(bar->listItems[0].get());
  int completions = 0;
  bar->eventColoringComplete.addListener([&] { ++completions; });
  page->FillAll();
  ASSERT_TRUE(driver.stepUntil([&] { return bar->listItems.size() < 3; }, 200));
  EXPECT_TRUE(bar->listItems.empty()) << "every entry leaves in the same frame";
  driver.step(100);
  EXPECT_EQ(bar->GetCurrentItem(), nullptr);
  EXPECT_EQ(completions, 1);
}

}  // namespace
