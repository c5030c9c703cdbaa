#include "platform/media/encoding/av_options.h"

#include <QDir>
#include <algorithm>

extern "C" {
#include <libavutil/opt.h>
}

#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"

namespace vidomir {
namespace {

constexpr std::pair<const char*, const char*> kRenamedOptions[] = {
    {"vstrict", "strict"},
    {"directpred", "direct-pred"},
    {"wpredp", "weightp"},
    {"rc_lookahead", "rc-lookahead"},
};

QString ReadPreset(const QString& preset) {
    if (preset.isEmpty() || preset == "libx264-default")
        return {};
    const QString fileName = QDir(ProgramFolder() + "LibAV").filePath(FromStoredPath(preset));
    const auto content = ReadWholeFile(fileName);
    if (!content)
        Fail(QString("Не найден файл настроек кодека \"%1\"").arg(fileName));
    return QString::fromUtf8(*content);
}

[[noreturn]] void FailUnknown(const TAvOption& option) {
    Fail(QString("Неизвестный параметр кодирования \"%1\"").arg(QString::fromUtf8(option.Name)));
}

}  // namespace

std::vector<TAvOption> ParseAvOptions(const QString& lines) {
    std::vector<TAvOption> options;
    for (const QString& line : lines.split('\n')) {
        TAvOption option{line.section('=', 0, 0).trimmed().toUtf8(), line.section('=', 1).trimmed().toUtf8()};
        if (option.Name.isEmpty() || option.Name.startsWith('#'))
            continue;
        for (const auto& [oldName, name] : kRenamedOptions) {
            if (option.Name == oldName)
                option.Name = name;
        }
        options.push_back(std::move(option));
    }
    return options;
}

bool SetAvOption(void* object, const TAvOption& option) {
    const int code = av_opt_set(object, option.Name, option.Value, AV_OPT_SEARCH_CHILDREN);
    if (code == AVERROR_OPTION_NOT_FOUND)
        return false;
    ffmpeg::Check(code, QString("Неверное значение параметра кодирования \"%1\"").arg(QString::fromUtf8(option.Name)));
    return true;
}

void ApplyEncoderOptions(AVCodecContext& encoder, const QString& preset, const QString& extOptions) {
    for (const TAvOption& option : ParseAvOptions(ReadPreset(preset))) {
        if (!SetAvOption(&encoder, option))
            FailUnknown(option);
    }
    for (const TAvOption& option : ParseAvOptions(extOptions))
        SetAvOption(&encoder, option);
}

void RequireKnownOptions(const QString& extOptions, const std::vector<void*>& objects) {
    for (const TAvOption& option : ParseAvOptions(extOptions)) {
        const auto knows = [&](void* object) {
            return av_opt_find(object, option.Name, nullptr, 0, AV_OPT_SEARCH_CHILDREN) != nullptr;
        };
        if (std::ranges::none_of(objects, knows))
            FailUnknown(option);
    }
}

}  // namespace vidomir
