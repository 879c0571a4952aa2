// The elements of a managed list: adding, the order of removal, how many fit.
#include "ui/manager_object.hpp"

#include <gtest/gtest.h>

#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace quorvel::testing {
namespace {

using tavo::base::component::ManagerObject;

// Notes its object's name in the trace as it goes.
class Farewell : public engine::Component {
 public:
  // Keeps a reference, so the trace must outlive the object that carries this component.
  explicit Farewell(std::vector<std::string>& trace) : trace_(trace) {}
  void onDestroyed() override { trace_.push_back(gameObject().name()); }

 private:
  std::vector<std::string>& trace_;
};

class ManagerObjectTest : public UiTest {
 protected:
  // The first two padding values add up to 50 across and the last two to 50 down, which the
  // counting test relies on.
  ManagerObjectTest() {
    auto& own = element("List", {500, 300});
    manager = &add<ManagerObject>(own);
    auto& group = element("Content", {500, 300}, &own.gameObject());
    add<engine::ui::VerticalLayoutGroup>(group).setPadding({30, 20, 10, 40});
    manager->layoutGroup = &group.gameObject();
  }
  // Each element is made outside the list and then handed to Add. Its Farewell makes the order of
  // destruction visible in the trace.
  void addElements(int n) {
    for (int i = 0; i < n; ++i) {
      auto& e = element("E" + std::to_string(i), {10, 10});
      e.gameObject().addComponent<Farewell>(trace);
      manager->Add(e.gameObject());
    }
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (int i = 0; i < manager->GetCountObject(); ++i)
      out.push_back(manager->GetObjectAt(i)->name());
    return out;
  }
  ManagerObject* manager = nullptr;
};

TEST_F(ManagerObjectTest, AddedElementsGoLastFlattenedAndRangesGoFromTheEnd) {
  addElements(6);
  EXPECT_EQ(manager->GetIndex(*manager->GetObjectAt(3)), 3);
  const auto scale = manager->GetObjectAt(5)->transform().localScale();
  EXPECT_EQ((std::array{scale.x, scale.y, scale.z}), (std::array{1.0f, 1.0f, 0.0f}));

  // The end of the range is excluded: 2 to 5 takes E4, E3 and E2, and E5 moves up to index 2.
  manager->RemoveAt(2, 5);
  EXPECT_EQ(names(), (std::vector<std::string>{"E0", "E1", "E5"}));  // detached at once
  driver.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"E4", "E3", "E2"}));

  trace.clear();
  manager->Clear();
  driver.step();
  EXPECT_EQ(manager->GetCountObject(), 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"E5", "E1", "E0"}));
}

// The first element needs no gap, so it is taken off before dividing by size plus spacing. Four of
// 100 take 430 of the 450; a fifth would need 540.
TEST_F(ManagerObjectTest, CountsWhatFitsInsideThePadding) {
  // 500 wide less 50 of padding; 300 high less 50.
  EXPECT_EQ(manager->GetCountInWidth(100, 10), 4);  // free 350: floor(350 / 110) + 1
  EXPECT_EQ(manager->GetCountInWidth(450, 10), 1);  // free 0
  // Here 450 - 600 leaves -150, and floor(-150 / 610) + 1 would be 0, so the answer is held at one
  // or more.
  EXPECT_EQ(manager->GetCountInWidth(600, 10), 1);  // narrower than one element
  EXPECT_EQ(manager->GetCountInHeight(50, 25), 3);  // free 200: floor(200 / 75) + 1
}

}  // namespace
}  // namespace quorvel::testing
