/*
 * Keeps each filter list's items in first-seen order, with a set of trimmed texts deciding which
 * texts are duplicates.
 */
#include "core/welds/filterlists.h"

#include "core/common/textutil.h"

namespace fdx {

bool FilterLists::addIfAbsent(List list, std::string_view text) {
    auto& l = lists_[static_cast<std::size_t>(list)];
    // The set holds the trimmed text and the vector the text as given. Adding "AB " and then "AB"
    // keeps only "AB ".
    if (!l.known.emplace(trimmed(text)).second) return false;
    l.items.emplace_back(text);
    return true;
}

void FilterLists::addWeld(std::string_view operatorName, std::string_view location,
                          std::string_view reference) {
    // The operator is trimmed before adding, so its list stores trimmed items; the other two lists
    // keep any padding.
    addIfAbsent(kOperator, trimmed(operatorName));
    addIfAbsent(kLocation, location);
    addIfAbsent(kReference, reference);
}

bool FilterLists::contains(List list, std::string_view text) const {
    return lists_[static_cast<std::size_t>(list)].known.count(std::string(trimmed(text))) != 0;
}

void FilterLists::clear(List list) {
    lists_[static_cast<std::size_t>(list)].items.clear();
    // The vector and the set are cleared together so they stay in step.
    lists_[static_cast<std::size_t>(list)].known.clear();
}

void FilterLists::clear() {
    for (int k = 0; k < kListCount; ++k)
        clear(static_cast<List>(k));
}

} // namespace fdx
