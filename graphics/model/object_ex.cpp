#include "graphics/model/object_ex.h"

#include "graphics/model/registry.h"
#include "platform/system/errors.h"

namespace vidomir {

using enum TLvxHistoryAction;

void TLvxObject2::SetForce(bool value) {
    if (value != mForce)
        ChangeForce(value, mForce);
}

void TLvxObject2::ChangeForce(bool value, bool /*oldValue*/) {
    mForce = value;
    if (value)
        ForceBegin();
    else
        ForceEnd();
}

void TLvxObject2::BeforeAssign(const TLvxObject& /*from*/, const TLvxObject* /*target*/) {
    BeginUpdate();
}

void TLvxObject2::AfterAssign(const TLvxObject& /*from*/, const TLvxObject* /*target*/) {
    EndUpdate(kUpdateContent);
}

void TLvxObject3::Attach() {
    mHistory = Owner() ? Owner()->History() : nullptr;
    mOpenChange.emplace(*this).Record("Create", 0, 0);
    mHistoryDisable.emplace(mHistory);
    Inherited::Attach();
}

void TLvxObject3::AfterConstruct() {
    mHistoryDisable.reset();
    mOpenChange.reset();
}

void TLvxObject3::BeforeDestruct() {
    mHistoryDisable.reset();
    mOpenChange.reset();
}

void TLvxObject3::ForceBegin() {
    mOpenChange.emplace(*this);
}

void TLvxObject3::ForceEnd() {
    mOpenChange.reset();
}

void TLvxObject3::HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note) {
    const bool created = note.GetValue(*this, "Create");
    if (RestoresValues(action)) {
        bool deleted = !created && Delete();
        note.GetValue(*this, "Delete", action, deleted);
        SetDelete(deleted || (created && action == fha_Undo));
        return;
    }
    const bool goneForGood = action == fha_Abort ? created : note.GetValue(*this, "Delete") && Delete();
    if (goneForGood && !(History() && History()->Involves(*this)))
        Free();
}

TLvxObject& TLvxObject4::CreatePart(const TLvxClass& partClass) {
    TLvxPtr<> part = partClass.Create(this);
    return *mParts.emplace_back(std::move(part));
}

void TLvxObject4::Destruct() {
    mParts.clear();
}

void TLvxObject4::HistoryAction(TLvxHistoryAction action, const TLvxHistoryNote& note) {
    if (RestoresValues(action)) {
        for (TLvxPropertyBase* property : mProperties)
            property->Restore(action, note);
    }
    Inherited::HistoryAction(action, note);
}

void TLvxObject4::AssignProp(const TLvxObject& from, const TLvxObject* target) {
    const auto* source = from.As<TLvxObject4>();
    if (!source)
        return;
    // The ancestors' properties and parts come first, so two objects have those they share at the same places.
    for (size_t i = 0; i < mProperties.size(); ++i) {
        const TLvxClass& level = mProperties[i]->DeclaredBy();
        if (from.Class().InheritsFrom(level) && (!target || target->Class().InheritsFrom(level)))
            mProperties[i]->Assign(*source->mProperties[i]);
    }
    for (size_t i = 0; i < std::min(mParts.size(), source->mParts.size()); ++i) {
        if (&mParts[i]->Class() == &source->mParts[i]->Class())
            mParts[i]->Assign(*source->mParts[i], target);
    }
}

bool TLvxObject4::LoadNote(const TLvxXmlNote& note, TLvxPacked* pack) {
    if (note.Name() != ClassName())
        return false;
    const TLvxBatch batch(*this, kUpdateContent);
    LoadNoteProp(note, pack);
    return true;
}

void TLvxObject4::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    for (TLvxPropertyBase* property : mProperties)
        property->Load(note);
    for (const TLvxPtr<>& part : mParts)
        part->As<TLvxStorable>()->LoadNoteChild(note, pack);
}

void TLvxObject4::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    for (const TLvxPropertyBase* property : mProperties)
        property->Save(note);
    for (const TLvxPtr<>& part : mParts)
        part->As<TLvxStorable>()->SaveNoteChild(note, pack);
}

void TLvxObject5::Attach() {
    BeginUpdate();
    Inherited::Attach();
}

void TLvxObject5::AfterConstruct() {
    Inherited::AfterConstruct();
    EndUpdate(kUpdateContent);
}

void TLvxObject5::AssignProp(const TLvxObject& from, const TLvxObject* target) {
    Inherited::AssignProp(from, target);
    if (const auto* source = SourceAs<TLvxObject5>(from, target)) {
        mDeleted = source->mDeleted;
        if (source->CopiesKeepVisible())
            *mVisible = source->Visible();
    }
}

void TLvxObject5::ChangeDelete(bool value, bool oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange change(*this);
    change.Record("Delete", value, oldValue);
    const TLvxHistoryPause pause(History());
    mDeleted = value;
    SetVisible(!value);
}

void TLvxObjectList2::Construct() {
    Inherited::Construct();
    mHistory = Owner() ? Owner()->History() : nullptr;
}

void TLvxObjectList2::SetItemClass(const TLvxClass& itemClass, int most) {
    mItemClass = &itemClass;
    mMostItems = most;
}

void TLvxObjectList2::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Clear(true);
    for (const TLvxXmlNote& child : note.Notes()) {
        const TLvxClass* itemClass = FindObjectClass(child.Name());
        if (!itemClass || !mItemClass || !itemClass->InheritsFrom(*mItemClass))
            continue;
        if (Count() == mMostItems)
            Fail("Too many items in " + ClassName());
        if (auto* item = itemClass->CreateItem(*this).As<TLvxObject4>())
            item->LoadNote(child, pack);
    }
}

void TLvxObjectList2::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    for (const TLvxObject4* item : ItemsOf<TLvxObject4>())
        item->SaveNoteChild(note, pack);
}

}  // namespace vidomir
