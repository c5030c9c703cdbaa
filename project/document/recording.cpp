#include "project/document/recording.h"

#include <algorithm>

#include "common/texts.h"
#include "platform/media/ff_decoder.h"
#include "platform/media/video_source.h"
#include "platform/system/files.h"
#include "platform/system/rounding.h"

namespace vidomir {
namespace {

constexpr int kSegmentNumberDigits = 3;
// A header that claims more is damaged, and sums of such lengths would overflow.
constexpr qint64 kMaxFileDurationUs = 1000 * 3600 * kMicrosPerSecond;

// False when the file has no video of a known length.
bool AppendFile(TRecording& recording, const QString& fileName) {
    TFFDecoder decoder;
    if (!decoder.LoadFile(fileName))
        return false;
    const TFileStreamInfo& info = decoder.FileStreamInfo();
    if (!info.HasVideo || info.DurationUs <= 0 || info.DurationUs > kMaxFileDurationUs)
        return false;
    const qint64 start = recording.DurationUs();
    recording.ArrFileName.push_back({.Index = static_cast<int>(recording.ArrFileName.size()),
                                     .FileName = fileName,
                                     .Duration = info.DurationUs,
                                     .StartPos = start,
                                     .EndPos = start + info.DurationUs});
    return true;
}

}  // namespace

int TRecording::CountFiles() const {
    return ArrFileName.empty() || ArrFileName.front().FileName == FileName ? 0 : static_cast<int>(ArrFileName.size());
}

qint64 TRecording::DurationSec() const {
    return Round<qint64>(static_cast<double>(DurationUs()) / kMicrosPerSecond);
}

int TRecording::SegmentAt(qint64 timeUs) const {
    if (ArrFileName.empty())
        return 0;
    const auto found =
        std::ranges::upper_bound(ArrFileName.begin(), ArrFileName.end() - 1, timeUs, {}, &TRecFile::EndPos);
    return static_cast<int>(found - ArrFileName.begin());
}

QString TRecording::Folder() const {
    return FolderOf(FileName);
}

QString SegmentFileName(const QString& recordingFile, qint64 index) {
    const QString extension = ExtensionOf(recordingFile);
    return recordingFile.chopped(extension.size()) + IntToStrZeroPad(index, kSegmentNumberDigits) + extension;
}

TRecording MeasureRecording(const QString& fileName, qint64 countFiles, std::stop_token stop) {
    TRecording recording{.FileName = fileName};
    for (qint64 i = 0; i < countFiles && !stop.stop_requested(); ++i) {
        if (!AppendFile(recording, SegmentFileName(fileName, i)))
            break;
    }
    if (recording.ArrFileName.empty() && !AppendFile(recording, fileName))
        return recording;

    TVideoSource first;
    if (stop.stop_requested() || first.Open(recording.ArrFileName.front().FileName) != TVideoOpenResult::Opened)
        return {.FileName = fileName};
    recording.BitW = first.Info().Size.width();
    recording.BitH = first.Info().Size.height();
    recording.FrameRate = first.Info().FrameRate();
    recording.CountFrameModule = first.Info().SlotCount;
    return recording;
}

}  // namespace vidomir
