#include "project/document/project_state.h"

#include <QFileInfo>

#include "common/bitmaps.h"
#include "common/paths.h"
#include "platform/system/rounding.h"

namespace vidomir {

QString TProjectState::NameProject() const {
    return ExtractFileNameNoExt(XMLProjectFile);
}

qint64 TProjectState::MusicLengthSec() const {
    qint64 total = 0;
    for (const TSoundParams& music : AudioList)
        total += Round<qint64>(static_cast<double>(music.CutLengthMs()) / 1000);
    return total;
}

QStringList InputFiles(const TProjectState& project) {
    QStringList files{project.XMLProjectFile,        project.Recording.FileName,   project.AudioFileName,
                      project.MicroFileName,         project.FirstBMP.FileName,    project.SecondBMP.FileName,
                      project.Missing.AudioFileName, project.Missing.MicroFileName};
    for (const TRecFile& segment : project.Recording.ArrFileName)
        files << segment.FileName;
    for (const TSoundParams& music : project.AudioList)
        files << music.FileName;
    files.removeAll(QString());
    files.removeDuplicates();
    return files;
}

QString OutputOverInput(const TProjectState& project, const QString& output) {
    const QString path = QFileInfo(output).absoluteFilePath();
    for (const QString& input : InputFiles(project)) {
        if (SameFile(input, output) || QFileInfo(input).absoluteFilePath() == path)
            return QStringLiteral("Файл \"%1\" входит в проект, и записать на его место нельзя. Выберите другое имя.")
                .arg(output);
    }
    return {};
}

TBitmap32 Letterboxed(const QImage& picture, QSize size) {
    TBitmap32 source(picture);
    source.SetResampler(TResampler::TDraftResampler);
    source.SetDrawMode(TDrawMode::dmBlend);
    TBitmap32 canvas(size.width(), size.height(), kBlack32);
    canvas.SetResampler(TResampler::TDraftResampler);
    canvas.Draw(FitRectAligned(canvas.BoundsRect(), source.Size()), source);
    return canvas;
}

}  // namespace vidomir
