// The forgiving list access that the catalogue and the presets share: a bad index is no error.
#pragma once

#include <algorithm>
#include <iterator>

namespace vidomir {

inline bool HasIndex(const auto& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

// Null outside the range.
inline auto* ItemAt(auto& list, int index) {
    return HasIndex(list, index) ? &list[index] : nullptr;
}

// The position of the first match, or -1.
inline int IndexWhere(const auto& list, const auto& matches) {
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// An index beyond either end means that end.
inline void InsertItem(auto& list, int index, auto item) {
    list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), std::move(item));
}

inline bool DeleteItem(auto& list, int index) {
    if (!HasIndex(list, index))
        return false;
    list.erase(list.begin() + index);
    return true;
}

inline bool MoveItem(auto& list, int oldIndex, int newIndex) {
    if (!HasIndex(list, oldIndex))
        return false;
    auto item = std::move(list[oldIndex]);
    DeleteItem(list, oldIndex);
    InsertItem(list, newIndex, std::move(item));
    return true;
}

// False when it was empty already.
inline bool ClearItems(auto& list) {
    const bool hadItems = !list.empty();
    list.clear();
    return hadItems;
}

}  // namespace vidomir
