#include "graphics/model/object.h"

#include <atomic>

#include "graphics/model/object_list.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

std::atomic<quint32> ObjectCounter = 0;

}  // namespace

void TLvxDeleter::operator()(TLvxObject* object) const {
    object->mDestroying = true;
    object->BeforeDestruct();
    object->Destruct();
    object->Detach();
    std::default_delete<TLvxObject>()(object);
}

bool TLvxClass::InheritsFrom(const TLvxClass& other) const {
    return this == &other || (Parent && Parent->InheritsFrom(other));
}

TLvxPtr<> TLvxClass::Create(TLvxObject* owner) const {
    TLvxPtr<> object(Allocate().release());
    object->mUniqueName = object->ClassName() + '_' + QString::number(++ObjectCounter);
    object->mOwner = owner;
    object->Attach();
    object->Construct();
    object->AfterConstruct();
    return object;
}

TLvxObject& TLvxClass::CreateItem(TLvxObject& owner) const {
    TLvxPtr<> item = Create(&owner);
    auto* list = item->OwnerAs<TLvxObjectList>();
    if (!list)
        Fail(item->ClassName() + " cannot be an item of " + owner.ClassName());
    return *list->mOwned.emplace_back(std::move(item));
}

const TLvxClass& TLvxObject::StaticClass() {
    static const TLvxClass self{"TLvxObject", nullptr, [] { return std::make_unique<TLvxObject>(); }};
    return self;
}

void TLvxObject::Free() {
    if (auto* list = OwnerAs<TLvxObjectList>())
        list->Release(*this);
}

void TLvxObject::Attach() {
    if (auto* list = OwnerAs<TLvxObjectList>())
        list->Add(*this);
}

void TLvxObject::Detach() {
    if (auto* list = OwnerAs<TLvxObjectList>())
        list->Remove(*this);
}

void TLvxObject::Assign(const TLvxObject& from, const TLvxObject* target) {
    if (&from == this)
        return;
    BeforeAssign(from, target);
    AssignProp(from, target);
    AfterAssign(from, target);
}

int TLvxObject::Index() const {
    const auto* list = OwnerAs<TLvxObjectList>();
    return list ? list->IndexOf(this) : -1;
}

void TLvxObject::SetIndex(int value) {
    if (value != Index())
        ChangeIndex(value, Index());
}

void TLvxObject::ChangeIndex(int value, int /*oldValue*/) {
    if (auto* list = OwnerAs<TLvxObjectList>())
        list->Move(*this, value);
}

void TLvxObject::SetDelete(bool value) {
    if (value != Delete())
        ChangeDelete(value, Delete());
}

int TLvxObject::FirstLiveSibling(int begin, int end) const {
    const auto* list = OwnerAs<TLvxObjectList>();
    for (int i = begin; list && i < std::min(end, list->Count()); ++i) {
        if (!list->Items()[i]->Delete())
            return i;
    }
    return -1;
}

bool TLvxObject::IsFront() const {
    return FirstLiveSibling(Index() + 1, INT_MAX) >= 0;
}

bool TLvxObject::IsBack() const {
    return FirstLiveSibling(0, Index()) >= 0;
}

void TLvxObject::ToFront() {
    if (const auto* list = OwnerAs<TLvxObjectList>())
        SetIndex(list->Count() - 1);
}

void TLvxObject::ToBack() {
    SetIndex(0);
}

void TLvxObject::ToUp() {
    if (const int place = FirstLiveSibling(Index() + 1, INT_MAX); place >= 0)
        SetIndex(place);
}

void TLvxObject::ToDown() {
    if (const int place = FirstLiveSibling(0, Index()); place >= 0)
        SetIndex(place);
}

}  // namespace vidomir
