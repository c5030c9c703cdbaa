// The levels between the root object and the drawables: batching, history, storage, marks and caching.
#pragma once

#include "graphics/model/object_list.h"
#include "graphics/model/property.h"
#include "graphics/model/updatable.h"
#include "graphics/storage/storable.h"
#include "platform/raster/bitmap32.h"

namespace vidomir {

// Batches its changes.
class TLvxObject2 : public TLvxObject, public TLvxUpdatable {
    LVX_CLASS(TLvxObject2, TLvxObject);

public:
    // Set for the length of a drag.
    bool Force() const { return mForce; }
    void SetForce(bool value);

protected:
    void BeforeAssign(const TLvxObject& from, const TLvxObject* target) override;
    void AfterAssign(const TLvxObject& from, const TLvxObject* target) override;

    virtual void ForceBegin() {}
    virtual void ForceEnd() {}
    virtual void ChangeForce(bool value, bool oldValue);

private:
    TLvxObject& Self() override { return *this; }

    bool mForce = false;
};

// Takes part in its owner's history. Everything that happens while Force is set is one undo step.
class TLvxObject3 : public TLvxObject2 {
    LVX_CLASS(TLvxObject3, TLvxObject2);

public:
    TLvxHistory* History() const override { return mHistory; }
    // May destroy the object, though only for an action that restores no values.
    virtual void HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note);

protected:
    void Attach() override;
    void AfterConstruct() override;
    void BeforeDestruct() override;
    void ForceBegin() override;
    void ForceEnd() override;

private:
    TLvxHistory* mHistory = nullptr;
    // Open during the construction and while Force is set.
    std::optional<TLvxHistoryChange> mOpenChange;
    // What the construction does to the parts is not recorded.
    std::optional<TLvxHistoryPause> mHistoryDisable;
};

// Has declared properties and parts, and copies, stores, reads and restores them.
class TLvxObject4 : public TLvxObject3, public TLvxStorable {
    LVX_CLASS(TLvxObject4, TLvxObject3);

public:
    // The factor from stored units to design values.
    virtual float GetDesign() const { return 1; }

    void HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note) override;
    bool LoadNote(const TLvxXmlNote& note, TLvxPacked* pack) override;

protected:
    // For Construct: a part that is copied, stored and read with this object, as the child element named
    // after its class. It lives as long as this object.
    template <std::derived_from<TLvxStorable> T>
    T& CreatePart() {
        return static_cast<T&>(CreatePart(T::StaticClass()));
    }

    void Destruct() override;
    void AssignProp(const TLvxObject& from, const TLvxObject* target) override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;

private:
    friend class TLvxPropertyBase;

    TLvxObject& CreatePart(const TLvxClass& partClass);
    QString NoteName() const override { return ClassName(); }

    // In the order of declaration, the ancestors' first.
    std::vector<TLvxPropertyBase*> mProperties;
    std::vector<TLvxPtr<>> mParts;
};

// Can be hidden, disabled and marked deleted. Its construction is one batch.
class TLvxObject5 : public TLvxObject4 {
    LVX_CLASS(TLvxObject5, TLvxObject4);

public:
    LVX_PROPERTY(bool, Visible, .Default = true, .Assigned = false);
    LVX_PROPERTY(bool, Enable, .Default = true);

    // A deleted object stays in its list, hidden, until the history makes the deletion final.
    bool Delete() const override { return mDeleted; }

protected:
    void Attach() override;
    void AfterConstruct() override;
    void AssignProp(const TLvxObject& from, const TLvxObject* target) override;
    void ChangeDelete(bool value, bool oldValue) override;

    // False where being visible is a state of the editor that a copy must not take over.
    virtual bool CopiesKeepVisible() const { return true; }

private:
    bool mDeleted = false;
};

// Counts the brackets inside which it may keep a cached picture.
class TLvxObject6 : public TLvxObject5 {
    LVX_CLASS(TLvxObject6, TLvxObject5);

public:
    int CacheRef() const { return mCacheRef; }
    // The surface may be null.
    virtual void BeginCache(const TBitmap32* /*surface*/, const QRect& /*rect*/) { ++mCacheRef; }
    virtual void EndCache() { --mCacheRef; }

private:
    int mCacheRef = 0;
};

// A list that batches, shares its owner's history and stores its items.
class TLvxObjectList2 : public TLvxObjectList, public TLvxUpdatable, public TLvxStorable {
    LVX_CLASS(TLvxObjectList2, TLvxObjectList);

public:
    TLvxHistory* History() const override { return mHistory; }

    // Reading creates only objects of this class and its descendants, and nothing until it is set. That keeps
    // foreign objects out and bounds the depth of what a document can build. One with more items than `most` fails to
    // load.
    void SetItemClass(const TLvxClass& itemClass, int most);

protected:
    void Construct() override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;

private:
    TLvxObject& Self() override { return *this; }
    QString NoteName() const override { return ClassName(); }

    TLvxHistory* mHistory = nullptr;
    const TLvxClass* mItemClass = nullptr;
    int mMostItems = 0;
};

}  // namespace vidomir
