#include "graphics/paint/gradient.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include "graphics/model/bitmap_settings.h"
#include "graphics/model/plane.h"
#include "graphics/storage/file_utils.h"
#include "graphics/storage/manager_folder.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

// A longer chain of files that name one another is taken for a ring.
constexpr int kMaxLoadDepth = 8;

}  // namespace

int TLvxGradientData::AddColor() {
    mColors->push_back(0);
    return static_cast<int>(mColors->size()) - 1;
}

int TLvxGradientData::AddColor(uchar red, uchar green, uchar blue) {
    const int id = AddColor();
    mColors->back() = qRgb(red, green, blue);
    return id;
}

void TLvxGradientData::RemoveColor(int id) {
    if (id >= 0 && id < std::ssize(*mColors))
        mColors->erase(mColors->begin() + id);
}

void TLvxGradientData::ChangeColors(const TArrayOfColor32& value, const TArrayOfColor32& oldValue) {
    mColors.Change(value, oldValue);
}

void TLvxGradientData::TakeSettings(const TLvxGradientData& from) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    SetColors(from.Colors());
    SetStyle(from.Style());
    SetShift(from.Shift());
    SetAngle(from.Angle());
    SetReverse(from.Reverse());
}

void TLvxGradientData::Empty() {
    TakeSettings(*Create<TLvxGradientData>());
}

void TLvxGradientData::Draw(TBitmap32& buffer) const {
    if (buffer.Empty() || Colors().size() < 2)
        return;
    TArrayOfColor32 stops = Colors();
    if (Reverse())
        std::ranges::reverse(stops);

    TBitmap32 pattern = GradientPattern(Style(), GradientTable(stops, Shift()));
    if (const float angle = NormalizeAngle(Angle()); angle != 0)
        pattern = RotatedPattern(pattern, angle);
    CopyResampler(pattern, buffer);
    buffer.Draw(buffer.BoundsRect(), pattern);
}

void TLvxGradientData::Changed() {
    RaiseOwnerLevel();
    Inherited::Changed();
}

void TLvxGradientData::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    mColors->clear();
    for (const QString& item : note.Text().trimmed().split(';', Qt::SkipEmptyParts)) {
        const std::optional<qint64> color = ParseIntegerLiteral(item);
        if (!color)
            Fail(QString("'%1' is not a valid integer value").arg(item));
        mColors->push_back(static_cast<TColor32>(*color));
    }
}

void TLvxGradientData::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    Inherited::SaveNoteProp(note, pack);
    QStringList items;
    for (const TColor32 color : Colors())
        items.append(ColorLiteral(color));
    if (!items.isEmpty())
        note.SetText(items.join(';'));
}

QString TLvxGradient::NameOrEmpty(QString fileName) {
    return ExtractFileTitle(fileName).isEmpty() ? QString() : fileName;
}

void TLvxGradient::ChangeFileName(const QString& value, const QString& oldValue) {
    const TLvxBatch batch(*this, kUpdateContent);
    const TLvxHistoryChange step(*this);
    mFileName.Change(value, oldValue);
    // By way of another gradient, so that the setters record what an undo has to bring back.
    const auto stored = Create<TLvxGradient>();
    stored->Load(value);
    TakeSettings(*stored);
}

bool TLvxGradient::Load(const QString& fileName, TLvxPacked* pack) {
    const TLvxBatch batch(*this, kUpdateContent);
    const QScopedValueRollback nested(mLoadDepth, mLoadDepth + 1);
    if (mLoadDepth <= kMaxLoadDepth && Inherited::Load(fileName.isEmpty() ? FileName() : fileName, pack))
        return true;
    Empty();
    return false;
}

bool TLvxGradient::Save(const QString& fileName, TLvxPacked* pack) const {
    const QString target = fileName.isEmpty() ? FileName() : fileName;
    if (FileName().isEmpty() || QFileInfo(target) != QFileInfo(FileName()))
        return Inherited::Save(target, pack);
    // A file that named itself could not be read again.
    const auto settings = Create<TLvxGradient>();
    settings->TakeSettings(*this);
    return settings->Save(target, pack);
}

void TLvxGradient::LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) {
    Inherited::LoadNoteProp(note, pack);
    const QString source =
        NameOrEmpty(ReadFileName(note.GetProperty("FileName", QString()), pack, fmffBase | fmffTemp));
    const bool inOwnFile = mLoadDepth > 0;
    if (!inOwnFile || FileName().isEmpty())
        *mFileName = source;

    // A page survives the loss of a gradient's file; a gradient file that leads nowhere does not.
    const TLvxHistoryPause pause(History());
    if (!source.isEmpty() && !Load(source, pack) && inOwnFile)
        Fail("ERROR: TLvxGradient.Load");
}

void TLvxGradient::SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const {
    Inherited::SaveNoteProp(note, pack);
    note.SetProperty("FileName", StoreFileName(FileName(), pack, fmffBase), QString());
}

}  // namespace vidomir
