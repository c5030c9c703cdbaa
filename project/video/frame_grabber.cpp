#include "project/video/frame_grabber.h"

#include <algorithm>

#include "platform/system/rounding.h"
#include "project/document/recording.h"

namespace vidomir {
namespace {

constexpr double kFrameDurationUnitsPerSecond = 10'000'000;

// The name under which the user reports the failure to the support service.
const char* ResultName(TVideoOpenResult result) {
    switch (result) {
        case TVideoOpenResult::Opened: break;
        case TVideoOpenResult::NotFound: return "VFW_E_NOT_FOUND";
        case TVideoOpenResult::UnknownFileType: return "VFW_E_UNKNOWN_FILE_TYPE";
        case TVideoOpenResult::NoVideo: return "VFW_S_VIDEO_NOT_RENDERED";
        case TVideoOpenResult::NoDecoder: return "VFW_E_UNSUPPORTED_STREAM";
        case TVideoOpenResult::InvalidFormat: return "VFW_E_INVALID_FILE_FORMAT";
        case TVideoOpenResult::CannotConvert: return "VFW_E_CANNOT_CONNECT";
    }
    return "E_FAIL";
}

// The half-open range of slots that the arguments of GetFrames() stand for.
std::pair<qint64, qint64> SlotRange(const TVideoInfo& info, bool inSeconds, qint64 start, qint64 end) {
    if (inSeconds) {
        const qint64 pastTheEndSec = info.DurationUs() / kMicrosPerSecond + 1;
        const qint64 endUs = std::clamp<qint64>(end, -1, pastTheEndSec) * kMicrosPerSecond;
        start = info.SlotAt(std::clamp<qint64>(start, 0, pastTheEndSec) * kMicrosPerSecond);
        end = info.SlotAt(endUs);
        if (info.SlotStartUs(end) < endUs)
            ++end;
    }
    return {std::max<qint64>(start, 0), std::min(end, info.SlotCount)};
}

}  // namespace

QString RenderFailureText(const char* resultName) {
    return QStringLiteral("Не удается прорендерить файл\r\nИмя ошибки: ") + QLatin1String(resultName);
}

QString RenderFailureText(TVideoOpenResult result) {
    return RenderFailureText(ResultName(result));
}

bool TFrameGrabber::Open(const QString& fileName) {
    const std::lock_guard lock(FMutex);
    if (FSource)
        return true;
    auto source = std::make_shared<TVideoSource>();
    const TVideoOpenResult result = source->Open(fileName);
    if (result != TVideoOpenResult::Opened) {
        FLastError = RenderFailureText(result) + QStringLiteral("\r\n") + fileName;
        return false;
    }
    FSource = std::move(source);
    FFileName = fileName;
    FLastError.clear();
    return true;
}

void TFrameGrabber::Close() {
    const std::lock_guard lock(FMutex);
    FSource.reset();
}

TVideoInfo TFrameGrabber::Info() const {
    const std::lock_guard lock(FMutex);
    return FSource ? FSource->Info() : TVideoInfo{};
}

qint64 TFrameGrabber::FrameDuration() const {
    const TVideoInfo info = Info();
    return info.RateNum > 0 ? Round<qint64>(kFrameDurationUnitsPerSecond / info.FrameRate()) : 0;
}

QString TFrameGrabber::LastError() const {
    const std::lock_guard lock(FMutex);
    return FLastError;
}

bool TFrameGrabber::GetFrames(bool newMode, qint64 startFrame, qint64 endFrame, const TFrameCallbackProc& callback) {
    std::unique_lock lock(FMutex);
    const std::shared_ptr<TVideoSource> source = FSource;
    if (!source)
        return false;
    const TVideoInfo& info = source->Info();
    const auto [first, end] = SlotRange(info, newMode, startFrame, endFrame);
    if (first > end) {
        FLastError = QStringLiteral("В файле нет таких кадров: %1").arg(FFileName);
        return false;
    }

    const std::function<bool()> closed = [&] {
        const std::lock_guard check(FMutex);
        return FSource != source;
    };
    for (qint64 slot = first; slot < end; ++slot) {
        lock.unlock();
        source->MoveTo(slot, closed);
        lock.lock();
        if (closed())
            break;
        if (!source->Damage().isEmpty()) {
            FLastError = QStringLiteral("Файл записи поврежден: %1\r\n%2").arg(FFileName, source->Damage());
            return false;
        }
        callback(source->Frame(), static_cast<double>(slot) * info.RateDen / info.RateNum);
    }
    return true;
}

}  // namespace vidomir
