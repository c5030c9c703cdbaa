#include "common/ui/image_button.h"

#include <QPainter>

#include "common/ui/skin.h"

namespace vidomir {
namespace {

constexpr QSize kDefaultSize(32, 32);
constexpr std::size_t kFacesInSet = 4;

}  // namespace

TImageButton::TImageButton(QWidget* parent) : QAbstractButton(parent) {
    resize(kDefaultSize);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

const TPicture& TImageButton::Image(TFace face) const {
    return FFaces[static_cast<std::size_t>(face)];
}

void TImageButton::SetImage(TFace face, const TPicture& picture) {
    FFaces[static_cast<std::size_t>(face)] = picture;
    updateGeometry();
    update();
}

void TImageButton::SetGlyph(const QString& iconName) {
    FGlyph = iconName;
    SetFaces(TFace::NormalImage, iconName);
}

void TImageButton::SetGlyph2(const QString& iconName) {
    FGlyph2 = iconName;
    SetFaces(TFace::NormalImage2, iconName);
}

void TImageButton::SetFaces(TFace normal, const QString& iconName) {
    const TPicture glyph(iconName);
    auto face = static_cast<std::size_t>(normal);
    for (const QColor& tint : {QColor(), skin::kAccentDark, skin::kAccent, skin::kDisabled})
        SetImage(static_cast<TFace>(face++), glyph.Tinted(tint));
}

void TImageButton::SetDown(bool down) {
    if (std::exchange(FDown, down) != down)
        update();
}

QSize TImageButton::sizeHint() const {
    return kDefaultSize.expandedTo(Image(TFace::NormalImage).Size());
}

const TPicture& TImageButton::CurrentFace() const {
    const auto face = [this](TFace inFirstSet) -> const TPicture& {
        return FFaces[static_cast<std::size_t>(inFirstSet) + (FDown ? kFacesInSet : 0)];
    };
    if (!isEnabled())
        return face(face(TFace::DisabledImage).Empty() ? TFace::NormalImage : TFace::DisabledImage);
    if (isDown())
        return face(TFace::DownImage);
    return face(underMouse() ? TFace::MoveImage : TFace::NormalImage);
}

void TImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(skin::kAccent);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const TPicture& face = CurrentFace();
    face.Draw(painter, {(width() - face.Width()) / 2, (height() - face.Height()) / 2});
}

}  // namespace vidomir
