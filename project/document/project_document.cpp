#include "project/document/project_document.h"

#include <QFileInfo>

#include "platform/raster/picture_file.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "project/document/project_io.h"

namespace vidomir {
namespace {

using namespace Qt::StringLiterals;

const QString kSlideExtension = u".bmp"_s;
constexpr TSlideKind kSlideKinds[] = {TSlideKind::Intro, TSlideKind::Outro};
// A slide is written at the recording's frame size, which for 8K is some 100 MB as a BMP.
constexpr qint64 kLargestSlideFile = qint64{256} << 20;

bool CopyOver(const QString& source, const QString& target) {
    return CopyOwnFile(source, target, kLargestSlideFile);
}

}  // namespace

QString SlideBackupName(const QString& slideFile) {
    if (!slideFile.endsWith(kSlideExtension))
        return {};
    return slideFile.chopped(kSlideExtension.size()) + u"_old"_s + kSlideExtension;
}

QString OwnSlideFileName(const TProjectState& project, TSlideKind kind) {
    return project.Recording.Folder() + project.NameProject() + u'_' +
           (kind == TSlideKind::Intro ? u"StartSlide"_s : u"FinishSlide"_s) + kSlideExtension;
}

void TProjectDocument::Take(TProjectState project) {
    FState = std::move(project);
    MarkSaved();
}

void TProjectDocument::MarkSaved() {
    FModified = false;
    FSlideFiles.clear();
    FBackedUp.clear();
    for (const TSlideKind kind : kSlideKinds)
        FSlideFiles[FState.Slide(kind).FileName] = TSlideFile::Saved;
}

void TProjectDocument::SetSlide(TSlideKind kind, const QImage& picture) {
    const QString fileName = OwnSlideFileName(FState, kind);
    // The file keeps no transparency, so what shows through here is the black that it will have when read again.
    const QImage opaque = Letterboxed(picture, picture.size()).Image();
    WriteSlide(fileName, opaque);

    TSlide& slide = FState.Slide(kind);
    slide.FileName = fileName;
    slide.Picture = opaque;
    slide.Frame = Letterboxed(opaque, FState.Recording.FrameSize());
    FModified = true;
}

void TProjectDocument::WriteSlide(const QString& fileName, const QImage& picture) {
    TSlideFile& state = FSlideFiles[fileName];
    // Only the first replacement after a save finds the saved picture in the file. One that is no file of this
    // user's, as a link, is neither read nor written.
    const bool backUp = state != TSlideFile::Replaced && IsOwnFile(fileName);
    if (backUp && !CopyOver(fileName, SlideBackupName(fileName)))
        Fail(u"Не удалось сохранить заставку: %1"_s.arg(fileName));
    if (backUp)
        FBackedUp.insert(fileName);
    if (!WritePicture(fileName, picture, {.Owner = TFileOwner::Program}))
        Fail(u"Не удалось сохранить заставку: %1"_s.arg(fileName));
    state = TSlideFile::Replaced;
}

void TProjectDocument::DeleteSlide(TSlideKind kind) {
    TSlide& slide = FState.Slide(kind);
    slide = {.DurationSec = slide.DurationSec};
    FModified = true;
}

// The user gave the changes up, but the project stayed open after all: the next one did not open.
void TProjectDocument::RewriteRestoredSlides() {
    for (const TSlideKind kind : kSlideKinds) {
        const TSlide& slide = FState.Slide(kind);
        if (slide.Exists() && FSlideFiles[slide.FileName] == TSlideFile::Restored)
            WriteSlide(slide.FileName, slide.Picture);
    }
}

void TProjectDocument::RestoreSlides() {
    for (const QString& fileName : std::exchange(FBackedUp, {})) {
        const QString backup = SlideBackupName(fileName);
        if (!FileExists(backup) || !CopyOver(backup, fileName))
            continue;
        QFile::remove(backup);
        FSlideFiles[fileName] = TSlideFile::Restored;
    }
}

void TProjectDocument::Save() {
    if (!IsOpen())
        return;
    SaveCopy(FState.XMLProjectFile);
    for (const QString& fileName : FBackedUp) {
        if (const QString backup = SlideBackupName(fileName); FileExists(backup))
            QFile::remove(backup);
    }
    MarkSaved();
}

void TProjectDocument::SaveCopy(const QString& fileName) {
    RewriteRestoredSlides();
    if (SameFile(fileName, FState.XMLProjectFile) || QFileInfo(fileName) == QFileInfo(FState.XMLProjectFile)) {
        SaveToFile(FState, fileName);
        return;
    }
    // The copy gets slide files of its own where this project has its own, which it goes on changing, and
    // whose saved picture it brings back when the changes are given up.
    TProjectState copy = FState;
    copy.XMLProjectFile = QFileInfo(fileName).absoluteFilePath();
    for (const TSlideKind kind : kSlideKinds) {
        TSlide& slide = copy.Slide(kind);
        if (!slide.Exists() || slide.FileName != OwnSlideFileName(FState, kind))
            continue;
        slide.FileName = OwnSlideFileName(copy, kind);
        if (!WritePicture(slide.FileName, slide.Picture, {.Owner = TFileOwner::Program}))
            Fail(u"Не удалось сохранить заставку: %1"_s.arg(slide.FileName));
    }
    SaveToFile(copy, fileName);
}

bool TProjectDocument::CheckSaveFile(const TAskToSave& ask) {
    if (!IsOpen() || !FModified)
        return true;
    const TSaveAnswer answer = ask(u"Проект был изменен. Сохранить изменения?"_s);
    if (answer == TSaveAnswer::Yes)
        Save();
    else if (answer == TSaveAnswer::No)
        RestoreSlides();
    return answer != TSaveAnswer::Cancel;
}

}  // namespace vidomir
