#include "graphics/model/property.h"

#include "graphics/model/object_ex.h"

namespace vidomir {

TLvxPropertyBase::TLvxPropertyBase(TLvxObject4& object, const TLvxClass& declaredBy, const char* name)
    : mObject(object), mDeclaredBy(declaredBy), mName(name) {
    object.mProperties.push_back(this);
}

TLvxObject& TLvxPropertyBase::Object() const {
    return mObject;
}

float TLvxPropertyBase::DesignScale() const {
    return mObject.GetDesign();
}

void TLvxPropertyBase::InBatch(int level, const std::function<void()>& store) {
    const TLvxBatch batch(mObject, level);
    store();
}

}  // namespace vidomir
