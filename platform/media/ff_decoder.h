// What a media file holds and how long it is.
#pragma once

#include <QString>

namespace vidomir {

struct TFileStreamInfo {
    // 0 when the file does not tell.
    qint64 DurationUs = 0;
    bool HasVideo = false;
    bool HasAudio = false;
};

// Probing may decode a little, so it belongs on a worker thread. No file is kept open.
class TFFDecoder {
public:
    // False, with the reason in LastErrMsg(), when the name is no local media file.
    bool LoadFile(const QString& fileName);

    const TFileStreamInfo& FileStreamInfo() const { return FInfo; }
    const QString& LastErrMsg() const { return FLastErrMsg; }

private:
    TFileStreamInfo FInfo;
    QString FLastErrMsg;
};

// Whether the installed FFmpeg has the decoder of that name.
bool HasDecoder(const char* name);

}  // namespace vidomir
