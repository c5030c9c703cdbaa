#include "graphics/layers/layer_text.h"

#include "graphics/view/view.h"

namespace vidomir {

void TLvxLayerText::Construct() {
    Inherited::Construct();
    mText = &CreatePart<TLvxText>();
    SetProp(true);
    SetHitAlpha(false);
    SetAdaptive(false);
}

void TLvxLayerText::DefaultLocation(float width, float height) {
    // One batch, or the text would first be stretched over the square.
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    Inherited::DefaultLocation(width, height);
    SetClient(mText->AdaptiveRect(Client(), true));
}

void TLvxLayerText::DrawContent(TBitmap32& bitmap, const TFloatRect& bounds, const TFloatRect& client) {
    mText->AdaptiveRect(client, false);
    mPolygon->Contours.clear();
    mText->DrawPolygon(*mPolygon, client);
    Inherited::DrawContent(bitmap, bounds, client);
}

std::optional<QString> TLvxLayerText::Database() const {
    return View() ? std::optional(View()->Database()) : std::nullopt;
}

void TLvxLayerText::ChangeDatabaseTag(const QString& value, const QString& oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    mDatabaseTag.Change(value, oldValue);
    if (!value.isEmpty() && Database())
        mText->SetText(View()->DatabaseValue(value));
}

}  // namespace vidomir
