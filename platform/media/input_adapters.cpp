#include "platform/media/input_adapters.h"

#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr int kHighestSampleRate = 384'000;

template <typename TAdapter>
TAdapter& AdapterOf(const TInputName& name) {
    TAdapter* adapter = TTableHandle<TAdapter>::Find(name.Number("a", 0));
    if (!adapter)
        Fail(QString("Bad adapter '%1'").arg(name.Text("a")));
    return *adapter;
}

class TFrameInput final : public TPictureInput {
public:
    explicit TFrameInput(const TInputName& name)
        : FAdapter(AdapterOf<TFrameInputAdapter>(name)),
          FSize(ParseFrameSize(name.Text("s"))),
          FRate(ParseFrameRate(name.Text("r"))),
          FWhole(true) {
        if (FAdapter.OnReadHeader)
            FAdapter.OnReadHeader();
    }
    // A piece of the whole, which tells the adapter neither its start nor its end.
    TFrameInput(const TFrameInput& whole, qint64 first, int piece)
        : FAdapter(whole.FAdapter), FSize(whole.FSize), FRate(whole.FRate), FNext(first), FPiece(piece) {}
    ~TFrameInput() override {
        if (FWhole && FAdapter.OnReadClose)
            FAdapter.OnReadClose();
        if (!FWhole && FAdapter.OnPieceClose)
            FAdapter.OnPieceClose(FPiece);
    }

    QSize Size() const override { return FSize; }
    TFrameRate Rate() const override { return FRate; }

    bool Read(TFrameCanvas& canvas) override {
        const TInputFrameInfo info{FRate.TimeOfFrameUs(FNext), FNext, FSize.width(), FSize.height(), FPiece};
        ++FNext;
        return FAdapter.OnReadFrameCanvas && FAdapter.OnReadFrameCanvas(canvas, info) == kFrameGiven;
    }

    TPieceStarts PieceStarts() const override {
        return FAdapter.OnPieceStarts ? FAdapter.OnPieceStarts() : TPieceStarts{};
    }
    std::unique_ptr<TPictureInput> ReadFrom(qint64 first, int piece) override {
        return FAdapter.OnPieceStarts ? std::make_unique<TFrameInput>(*this, first, piece) : nullptr;
    }

private:
    TFrameInputAdapter& FAdapter;
    const QSize FSize;
    const TFrameRate FRate;
    qint64 FNext = 0;
    const int FPiece = 0;
    const bool FWhole = false;
};

class TWaveInput final : public TSoundInput {
public:
    TWaveInput(TWaveInputAdapter& adapter, TWaveFormat format) : FAdapter(adapter), FFormat(format) {}

    TWaveFormat Format() const override { return FFormat; }

    int Read(std::span<std::byte> buffer, std::stop_token) override {
        if (!FAdapter.OnReadWave)
            return kReadEnd;
        const int result = FAdapter.OnReadWave(buffer, {FNext * 1'000'000 / FFormat.SampleRate, FNext});
        FNext += std::max(result, 0) / FFormat.BlockAlign();
        return result;
    }

private:
    TWaveInputAdapter& FAdapter;
    const TWaveFormat FFormat;
    qint64 FNext = 0;
};

}  // namespace

QString TFrameInputAdapter::InputName(TFrameRate rate, QSize size) const {
    return QString("a=%1;r=%2/%3;s=%4*%5;bpp=24;t=Canvas")
        .arg(Handle())
        .arg(rate.Frames)
        .arg(rate.Seconds)
        .arg(size.width())
        .arg(size.height());
}

QString TWaveInputAdapter::InputName(const TWaveFormat& format) const {
    return QString("a=%1;r=%2;c=%3;f=%4")
        .arg(Handle())
        .arg(format.SampleRate)
        .arg(format.Channels)
        .arg(format.BitsPerSample);
}

TEncodeInput OpenFrameInput(const TInputName& name) {
    return std::make_unique<TFrameInput>(name);
}

TEncodeInput OpenWaveInput(const TInputName& name) {
    const qint64 rate = name.Number("r", 44100);
    const qint64 channels = name.Number("c", 2);
    const qint64 bits = name.Number("f", 16);
    if (rate <= 0 || rate > kHighestSampleRate)
        Fail(QString("Bad sample rate %1").arg(rate));
    if (channels != 1 && channels != 2)
        Fail(QString("Bad channels number %1").arg(channels));
    if (bits != 8 && bits != 16)
        Fail(QString("Bad sample format %1").arg(bits));
    return std::make_unique<TWaveInput>(AdapterOf<TWaveInputAdapter>(name),
                                        TWaveFormat{int(rate), int(channels), int(bits)});
}

}  // namespace vidomir
