#include "graphics/model/updatable.h"

#include <QScopedValueRollback>

#include "graphics/model/object_list.h"
#include "platform/system/errors.h"

namespace vidomir {

void TLvxUpdatable::EndUpdate(int level) {
    mUpdateLevel = std::max(mUpdateLevel, level);
    if (--mUpdateCount == 0)
        RunChange();
    else if (mUpdateCount < 0)
        Fail(Self().As<TLvxObjectList>() ? "ERROR: TLvxObjectList2.EndUpdate" : "ERROR: TLvxObject2.EndUpdate");
}

void TLvxUpdatable::RunChange() {
    if (mUpdating || Self().Destroying())
        return;
    const QScopedValueRollback updating(mUpdating, true);
    Changing();
    Update();
    Changed();
}

void TLvxUpdatable::Changed() {
    // An owner inside a batch of its own runs its steps when that ends.
    if (auto* owner = Self().OwnerAs<TLvxUpdatable>(); owner && owner->mUpdateCount == 0)
        owner->RunChange();
    mUpdateLevel = kUpdateNotify;
}

void TLvxUpdatable::RaiseOwnerLevel() {
    if (auto* owner = Self().OwnerAs<TLvxUpdatable>(); owner && mUpdateLevel > kUpdateNotify)
        owner->mUpdateLevel = std::max(owner->mUpdateLevel, kUpdateContent);
}

TLvxBatch::~TLvxBatch() noexcept(false) {
    try {
        mObject.EndUpdate(mLevel);
    } catch (...) {
        // A failure that is already on its way out is the one to report.
        if (std::uncaught_exceptions() == mExceptions)
            throw;
    }
}

}  // namespace vidomir
