#include "graphics/view/format.h"

#include "graphics/view/view.h"

namespace vidomir {

void TLvxFormatPage::ChangeSize(const TFloatPoint& value, const TFloatPoint& oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    mSize.Change(value, oldValue);
    if (auto* view = OwnerAs<TLvxView>())
        view->FormatSizeChanged(value);
}

}  // namespace vidomir
