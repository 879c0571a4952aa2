#pragma once
// The parsed description of an online collection: its maker writes a small JSON object into the
// collection's description field.
#include <optional>
#include <string>
#include <vector>

namespace tavo::media::provider {

class HostMediaDescription {
 public:
  static constexpr int kDefaultOrder = 9999;

  // The description text as JSON; none when it is empty or not a JSON object.
  static std::optional<HostMediaDescription> parse(const std::string& json);

  const std::string& getTag() const { return tag; }
  void setTag(std::string value) { tag = std::move(value); }
  int getOrder() const { return order; }
  void setOrder(int value) { order = value; }
  const std::string& getParent() const { return parent; }
  // Absent unless the description names one; nothing applies it.
  const std::optional<std::vector<std::string>>& getBlackList() const { return blacklist; }

  std::string tag;
  int order = kDefaultOrder;
  std::string parent;
  std::optional<std::vector<std::string>> blacklist;
};

}  // namespace tavo::media::provider
