#include "platform/media/encode_inputs.h"

#include <cmath>
#include <mutex>

#include "platform/media/audio_reader.h"
#include "platform/media/ffmpeg.h"
#include "platform/media/input_adapters.h"
#include "platform/system/errors.h"
#include "platform/system/parsing.h"

namespace vidomir {
namespace {

constexpr int kLongestFrameSide = 16384;
// The largest numerator that MPEG-4 can store.
constexpr int kRatePrecision = 65535;

class TSoundFileInput final : public TSoundInput {
public:
    explicit TSoundFileInput(const QString& fileName) : FReader(fileName), FLengthFrames(FReader.LengthFrames()) {}

    TWaveFormat Format() const override { return {kMixFormat.SampleRate, kMixFormat.Channels, 16}; }
    qint64 DurationUs() const override { return av_rescale(FLengthFrames, AV_TIME_BASE, kMixFormat.SampleRate); }

    bool Seek(qint64 timeUs) override {
        FReader.Seek(av_rescale(timeUs, kMixFormat.SampleRate, AV_TIME_BASE));
        return true;
    }

    int Read(std::span<std::byte> buffer, std::stop_token) override {
        const size_t samples = FReader.Read({reinterpret_cast<qint16*>(buffer.data()), buffer.size() / sizeof(qint16)});
        return samples > 0 ? static_cast<int>(samples * sizeof(qint16)) : kReadEnd;
    }

private:
    TAudioReader FReader;
    const qint64 FLengthFrames;
};

struct TInputTable {
    std::mutex Mutex;
    std::map<QString, TInputOpener> Openers{{kFrameInputFormat, OpenFrameInput}, {kWaveInputFormat, OpenWaveInput}};
};

TInputTable& InputTable() {
    static TInputTable table;
    return table;
}

TInputOpener FindOpener(const QString& format) {
    TInputTable& table = InputTable();
    const std::lock_guard lock(table.Mutex);
    const auto found = table.Openers.find(format);
    if (found == table.Openers.end())
        Fail(QString("Неизвестный формат входа \"%1\"").arg(format));
    return found->second;
}

}  // namespace

TFrameRate ParseFrameRate(const QString& text) {
    const QStringList parts = QString(text).replace(':', '/').split('/');
    const double rate = ParseFloat(parts[0]).value_or(0) / (parts.size() == 2 ? ParseFloat(parts[1]).value_or(0) : 1);
    if (parts.size() > 2 || !(rate >= 0.01 && rate <= 1000))
        Fail(QString("Неверная частота кадров \"%1\"").arg(text));
    for (const int whole : {24, 30, 60}) {
        if (std::abs(rate - whole / 1.001) < 0.01)
            return {whole * 1000, 1001};
    }
    const AVRational fraction = av_d2q(rate, kRatePrecision);
    return {fraction.num, fraction.den};
}

QSize ParseFrameSize(const QString& text) {
    const QSize size = ParseSizeText(text);
    if (size.isEmpty() || std::max(size.width(), size.height()) > kLongestFrameSide)
        Fail(QString("Неверный размер кадра \"%1\"").arg(text));
    return size;
}

TInputName::TInputName(const QString& text) {
    for (const QString& option : text.split(';'))
        FValues[option.section('=', 0, 0).trimmed().toLower()] = option.section('=', 1);
}

QString TInputName::Text(const QString& key) const {
    const auto found = FValues.find(key.toLower());
    return found == FValues.end() ? QString() : found->second;
}

qint64 TInputName::Number(const QString& key, qint64 defaultValue) const {
    return ParseInteger(Text(key)).value_or(defaultValue);
}

void RegisterInputFormat(const QString& format, TInputOpener opener) {
    TInputTable& table = InputTable();
    const std::lock_guard lock(table.Mutex);
    table.Openers.try_emplace(format, std::move(opener));
}

TEncodeInput OpenEncodeInput(const QString& format, const QString& name) {
    if (format.isEmpty())
        return std::make_unique<TSoundFileInput>(name);
    return FindOpener(format)(TInputName(name));
}

}  // namespace vidomir
