#include "platform/disc/iso_image.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/disc/dvd_tools.h"
#include "platform/system/errors.h"
#include "platform/system/rounding.h"

namespace vidomir {

void WriteDvdImage(const QString& folder, const QString& imageFile, const QString& volumeId,
                   const std::stop_token& stop, const std::function<void(int percent)>& onProgress) {
    // An absolute name cannot be taken for an option.
    const TToolCall call{.Program = FindDvdTool("genisoimage"),
                         .Arguments = {"-dvd-video", "-input-charset", "utf-8", "-V", volumeId, "-o",
                                       QFileInfo(imageFile).absoluteFilePath(), QFileInfo(folder).absoluteFilePath()},
                         .WrittenFolder = QFileInfo(imageFile).absolutePath()};

    const QRegularExpression progress(R"(^\s*([\d.]+)% done)");
    QString lastMessage;
    const TToolEnd end = RunDvdTool(call, stop, [&](const QString& line) {
        if (const QRegularExpressionMatch match = progress.match(line); match.hasMatch())
            onProgress(Round(match.captured(1).toDouble()));
        else
            lastMessage = line;
    });
    if (!end.Succeeded)
        Fail(WithToolsWords(end.Reason.isEmpty() ? QString("Создание ISO образа остановлено.") : end.Reason,
                            lastMessage));
}

}  // namespace vidomir
