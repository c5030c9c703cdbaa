// An ordered list of framework objects, back to front.
#pragma once

#include <vector>

#include "graphics/model/object.h"

namespace vidomir {

// Keeps alive the items that were made in it with CreateItem. An item put in with Add is only referred to,
// which is how a selection is kept.
class TLvxObjectList : public TLvxObject {
    LVX_CLASS(TLvxObjectList, TLvxObject);

public:
    const std::vector<TLvxObject*>& Items() const { return mItems; }
    // The items of that class, in a copy that stays valid while the list changes.
    template <typename T>
    std::vector<T*> ItemsOf() const {
        std::vector<T*> result;
        for (TLvxObject* item : mItems) {
            if (T* match = item->As<T>())
                result.push_back(match);
        }
        return result;
    }
    // The first item of that class, or null.
    template <typename T>
    T* FindIs() const {
        const std::vector<T*> matches = ItemsOf<T>();
        return matches.empty() ? nullptr : matches.front();
    }

    int Count() const { return static_cast<int>(mItems.size()); }
    // Without the items that are marked deleted.
    int ValidCount() const;
    int IndexOf(const TLvxObject* item) const;

    void Add(TLvxObject& item);
    // Takes the item out without destroying it.
    void Remove(TLvxObject& item);
    void Move(TLvxObject& item, int index);
    void Clear(bool free);
    // Front-most first, by the items' places in their own owners.
    void Sort();

protected:
    void Destruct() override;
    // A deep copy.
    void AssignProp(const TLvxObject& from, const TLvxObject* target) override;

private:
    friend struct TLvxClass;
    friend class TLvxObject;

    void Release(TLvxObject& item);

    std::vector<TLvxObject*> mItems;
    std::vector<TLvxPtr<>> mOwned;
};

}  // namespace vidomir
