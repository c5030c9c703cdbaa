#include "graphics/model/object_list.h"

#include <algorithm>

namespace vidomir {

int TLvxObjectList::ValidCount() const {
    return Count() - static_cast<int>(std::ranges::count_if(mItems, &TLvxObject::Delete));
}

int TLvxObjectList::IndexOf(const TLvxObject* item) const {
    const auto found = std::ranges::find(mItems, item);
    return found == mItems.end() ? -1 : static_cast<int>(found - mItems.begin());
}

void TLvxObjectList::Add(TLvxObject& item) {
    mItems.push_back(&item);
}

void TLvxObjectList::Remove(TLvxObject& item) {
    std::erase(mItems, &item);
}

void TLvxObjectList::Move(TLvxObject& item, int index) {
    if (std::erase(mItems, &item) > 0)
        mItems.insert(mItems.begin() + std::clamp(index, 0, Count()), &item);
}

void TLvxObjectList::Clear(bool free) {
    while (free && !mOwned.empty())
        Release(*mOwned.back());
    mItems.clear();
}

void TLvxObjectList::Release(TLvxObject& item) {
    const auto found = std::ranges::find(mOwned, &item, &TLvxPtr<>::get);
    if (found == mOwned.end())
        return;
    // The item dies last, because its destruction may come back to this list.
    const TLvxPtr<> doomed = std::move(*found);
    mOwned.erase(found);
}

void TLvxObjectList::Sort() {
    std::ranges::stable_sort(mItems, std::greater(), &TLvxObject::Index);
}

void TLvxObjectList::Destruct() {
    Clear(true);
}

void TLvxObjectList::AssignProp(const TLvxObject& from, const TLvxObject* target) {
    const auto* source = SourceAs<TLvxObjectList>(from, target);
    if (!source)
        return;
    Clear(true);
    for (const TLvxObject* item : source->Items())
        item->Class().CreateItem(*this).Assign(*item, target);
}

}  // namespace vidomir
