// The quick-input menus: named lists of ready-made entries that form fields offer, shared by all
// documents and kept in the profile "MenuData.ini" — section "MenuType", key "MenuType": the names
// as "|A|B|"; section "MenuData", one key per name: its entries in the same form. Every change is
// written at once, atomically; a change that cannot be written says so and leaves the file as it
// was. Names and entries are GBK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantre {

// The items of a "|a|b|" list: the fields between consecutive "|", in order, up to the first empty
// field. A "|" that is the second byte of a double-byte character separates nothing.
std::vector<std::string> SplitMenuList(std::string_view gbk);

class QuickInputMenus {
 public:
  // `path` is the file (UTF-8); empty means there is none, so every list is empty and nothing can
  // be written.
  explicit QuickInputMenus(std::string path) : path_(std::move(path)) {}

  std::vector<std::string> MenuTypes() const;
  std::vector<std::string> MenuEntries(std::string_view type) const;
  // The type's stored value as it is, for editing.
  std::string RawEntries(std::string_view type) const;

  enum class Change {
    Done,
    Refused,      // a name the file cannot keep: empty, holding "|", "=" or a line break, starting
                  // with "[" or ";", or with blanks around it
    WriteFailed,  // the file could not be written; it is as it was
  };
  // Appends `name` to the types (the same name twice is not prevented).
  Change AddType(std::string_view name);
  // Stores `raw` as the type's entries, as typed ("|选项1|选项2|"). A line break is refused.
  Change SetRawEntries(std::string_view type, std::string_view raw);
  // Removes the type from the list and its entries from the file.
  Change DeleteType(std::string_view type);

 private:
  std::string path_;
};

// Where the application keeps MenuData.ini (empty until it says; tools and tests have none).
void SetQuickInputMenuFile(std::string path);
const std::string& QuickInputMenuFile();

// "The quick-input menu file could not be written." — what a failed change tells the user (UTF-8).
extern const char kQuickInputWriteFailedMessage[];
// Why a name was refused (UTF-8).
extern const char kQuickInputBadNameMessage[];

}  // namespace vantre
