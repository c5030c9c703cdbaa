#include "platform/raster/metafile.h"

#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/processes.h"

namespace vidomir {
namespace {

constexpr int kMaxSide = 8192;
constexpr int kConversionLimitMs = 10'000;

// libwmf and libemf2svg trust their input, so they run as programs of their own: a damaged drawing can
// crash or hang them without taking the editor along.
QByteArray ConvertToSvg(const QString& fileName) {
    const QTemporaryDir folder(TempFolder() + "metafile-XXXXXX");
    if (!folder.isValid())
        return {};
    const QString input = QFileInfo(fileName).absoluteFilePath();
    const QString output = folder.filePath("drawing.svg");

    QProcess converter;
    converter.setWorkingDirectory(folder.path());
    converter.setStandardOutputFile(QProcess::nullDevice());
    converter.setStandardErrorFile(QProcess::nullDevice());
    EndWithThisProgram(converter);
    if (ExtensionOf(fileName).toLower() == ".wmf")
        converter.start("wmf2svg", {"--inline", "-o", output, input});
    else
        converter.start("emf2svg-conv", {"--emfplus", "-i", input, "-o", output});
    if (!converter.waitForFinished(kConversionLimitMs)) {
        converter.kill();
        converter.waitForFinished();
        return {};
    }
    const bool converted = converter.exitStatus() == QProcess::NormalExit && converter.exitCode() == 0;
    return converted ? ReadWholeFile(output).value_or(QByteArray()) : QByteArray();
}

}  // namespace

bool IsMetafile(const QString& fileName) {
    const QString extension = ExtensionOf(fileName).toLower();
    return extension == ".wmf" || extension == ".emf";
}

QImage RenderMetafile(const QString& fileName, QSize wanted) {
    const QByteArray svg = ConvertToSvg(fileName);
    QSvgRenderer drawing;
    if (svg.isEmpty() || !drawing.load(svg) || drawing.defaultSize().isEmpty())
        return {};

    QSizeF size = drawing.defaultSize();
    if (wanted.width() > 0 || wanted.height() > 0)
        size *= wanted.width() >= wanted.height() ? wanted.width() / size.width() : wanted.height() / size.height();
    if (std::max(size.width(), size.height()) > kMaxSide)
        size.scale(kMaxSide, kMaxSide, Qt::KeepAspectRatio);

    QImage picture(size.toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    QPainter painter(&picture);
    drawing.render(&painter);
    return picture;
}

}  // namespace vidomir
