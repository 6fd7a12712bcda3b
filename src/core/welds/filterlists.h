#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fdx {

// The items of the table's four filter combos (operator, location, reference number, error
// text) in the order they were first met. Items are Windows-1250 field texts. The filter
// compares trimmed texts, so an item is kept once however it is padded, in the form first added.
class FilterLists {
  public:
    enum List { kOperator = 0, kLocation = 1, kReference = 2, kErrorText = 3 };
    static constexpr int kListCount = 4;

    // Adds the text unless an item with the same trimmed text is already there; true when added.
    bool addIfAbsent(List list, std::string_view text);
    // A weld's texts: the operator trimmed, the location and reference number as the record keeps them.
    void addWeld(std::string_view operatorName, std::string_view location, std::string_view reference);
    bool contains(List list, std::string_view text) const;
    const std::vector<std::string>& items(List list) const {
        return lists_[static_cast<std::size_t>(list)].items;
    }
    void clear(List list);
    void clear();

  private:
    struct Items {
        std::vector<std::string> items;
        std::unordered_set<std::string> known; // trimmed items, for add-if-absent over thousands of welds
    };
    std::array<Items, kListCount> lists_;
};

} // namespace fdx
