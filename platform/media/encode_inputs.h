// What an encode task reads, and the table of the input formats that TInputOptions::ForceFormat can name.
#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stop_token>
#include <variant>
#include <vector>

namespace vidomir {

// Interleaved little-endian samples: unsigned with 8 bits, signed with 16.
struct TWaveFormat {
    int SampleRate = 44100;
    int Channels = 2;
    int BitsPerSample = 16;

    int BlockAlign() const { return Channels * BitsPerSample / 8; }
};

// What a sound input may answer in place of a byte count.
constexpr int kReadStop = -1;    // the task ends as stopped
constexpr int kReadAgain = -11;  // nothing yet
constexpr int kReadEnd = -32;

// An input is opened by AddTask(), read on one of the encoder's threads and destroyed when its task ends.
// Whatever it throws ends the task as failed, with that text.
class TSoundInput {
public:
    virtual ~TSoundInput() = default;

    virtual TWaveFormat Format() const = 0;
    // Fills the start of the buffer with whole blocks and returns their bytes, or one of the codes above.
    // An input that waits must wake when the token asks.
    virtual int Read(std::span<std::byte> buffer, std::stop_token stop) = 0;
    // -1 when it is not known.
    virtual qint64 DurationUs() const { return -1; }
    // Called at most once, before the first read. False makes the encoder read up to that time instead.
    virtual bool Seek(qint64 /*timeUs*/) { return false; }
};

// A video frame: one picture on black. Nothing is copied or scaled here; the encoder scales and converts,
// and only when the picture or its place is another than in the frame before.
struct TFrameCanvas {
    // Format_RGB32 or Format_ARGB32; alpha is ignored. Null leaves the frame black.
    QImage Picture;
    // Where in the frame the picture is stretched to; null stands for its own size at the top left.
    QRect Place;
};

struct TFrameRate {
    int Frames = 25;
    int Seconds = 1;

    qint64 TimeOfFrameUs(qint64 number) const { return number * Seconds * 1'000'000 / Frames; }
    bool operator==(const TFrameRate&) const = default;
};

// "25", "29,97", "30000/1001"; the two decimals of the NTSC rates stand for n/1001. Throws for no rate.
TFrameRate ParseFrameRate(const QString& text);
// "640x480" or "640*480". Throws for no size, or one that no encoder takes.
QSize ParseFrameSize(const QString& text);

// The frames from which a picture input can also be read afresh, so that an encoder may take it in pieces at once.
struct TPieceStarts {
    // Any frame from First up to Last; none when Last is before First.
    qint64 First = 0;
    qint64 Last = -1;
};

class TPictureInput {
public:
    virtual ~TPictureInput() = default;

    virtual QSize Size() const = 0;
    virtual TFrameRate Rate() const = 0;
    // Turns the canvas of the previous frame into the next one. False at the end.
    virtual bool Read(TFrameCanvas& canvas) = 0;

    virtual TPieceStarts PieceStarts() const { return {}; }
    // Another reader of the same frames, whose first Read() gives the frame `first`, one of PieceStarts(). Each
    // reader is read on a thread of its own, at the same time as the others, and is destroyed before this one.
    virtual std::unique_ptr<TPictureInput> ReadFrom(qint64 /*first*/, int /*piece*/) { return nullptr; }
};

using TEncodeInput = std::variant<std::unique_ptr<TSoundInput>, std::unique_ptr<TPictureInput>>;

// An input name of the form "key=value;key=value". Keys are compared without regard to case.
class TInputName {
public:
    explicit TInputName(const QString& text);

    QString Text(const QString& key) const;
    // The default also stands for a value that is no number.
    qint64 Number(const QString& key, qint64 defaultValue) const;

private:
    std::map<QString, QString> FValues;
};

// Throws when the input cannot be opened; the text becomes the encoder's LastErrMsg().
using TInputOpener = std::function<TEncodeInput(const TInputName&)>;

// Does nothing when the format is in the table already, as "frameinput" and "waveinput" are from the start.
void RegisterInputFormat(const QString& format, TInputOpener opener);
// The empty format opens a local sound file. Throws on failure.
TEncodeInput OpenEncodeInput(const QString& format, const QString& name);

}  // namespace vidomir
