/*
 * Loads the whole text through Storage, parses it once into an XML document and answers lookups
 * from that document, so later changes to the file are not seen until it is read again. Both
 * getters go through `findString`, and `GetInt` converts the text it finds.
 */
#include "io/shared_preferences.hpp"

#include <charconv>
#include <pugixml.hpp>

#include "io/storage.hpp"
#include "support/loger.hpp"

namespace tavo::base::io {

std::string SharedPreferences::DefaultSharedPreferencesPath() { return engine::defaultPreferencesPath(); }

SharedPreferences SharedPreferences::GetDefaultSharedPreferences() {
  return readFile(DefaultSharedPreferencesPath());
}

SharedPreferences SharedPreferences::GetSharedPreferences(const std::string& filename) {
  return readFile(filename);
}

SharedPreferences SharedPreferences::readFile(const std::string& path) {
  log::Loger::get().d(TAG, path);
  std::string text = Storage::Get().loadString(path);
  log::Loger::get().d(TAG, text);
  return SharedPreferences(text);
}

SharedPreferences::SharedPreferences(const std::string& data)
    : xmlDoc(std::make_unique<pugi::xml_document>()) {
  // A failed parse can leave part of a tree behind; the reset drops it, so lookups find nothing.
  if (!xmlDoc->load_buffer(data.data(), data.size())) xmlDoc->reset();
}

// Defined here because destroying the document needs its full type, which the header only
// declares. A moved-from object has no document and must be assigned again before a lookup.
SharedPreferences::~SharedPreferences() = default;
SharedPreferences::SharedPreferences(SharedPreferences&&) noexcept = default;
SharedPreferences& SharedPreferences::operator=(SharedPreferences&&) noexcept = default;

std::unique_ptr<std::string> SharedPreferences::findString(const std::string& key) const {
  // The key is bound as a variable, never pasted into the expression, so a key holding a quote
  // cannot change what the query selects.
  pugi::xpath_variable_set variables;
  variables.set("key", key.c_str());
  pugi::xpath_query query("//string[@name = $key]", &variables);
  pugi::xpath_node node = query.evaluate_node(*xmlDoc);
  if (!node) return nullptr;
  // The text of the element and everything in it.
  return std::make_unique<std::string>(pugi::xpath_query("string(.)").evaluate_string(node));
}

std::string SharedPreferences::GetString(const std::string& key,
                                         const std::string& defValue) const {
  auto text = findString(key);
  // An element that is present but empty gives an empty string, not the default.
  return text ? *text : defValue;
}

int32_t SharedPreferences::GetInt(const std::string& key, int32_t defValue) const {
  auto text = findString(key);
  if (!text) return defValue;
  std::string_view t = *text;
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && isSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && isSpace(t.back())) t.remove_suffix(1);
  // `from_chars` takes a minus but no plus, so "+42" loses its plus, while "+-42" keeps it and
  // gives the default.
  if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole text must be one number in range: "12a" and "2147483648" both give the default.
  return ec == std::errc() && ptr == t.data() + t.size() && !t.empty() ? value : defValue;
}

}  // namespace tavo::base::io
