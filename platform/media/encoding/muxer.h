// The output file of an encode task. Every failure throws.
#pragma once

#include <functional>

#include "platform/media/encoding/container.h"

namespace vidomir {

class TMuxer {
public:
    TMuxer(const TContainer& container, const TOutputOptions& options);

    // Returns the stream's index.
    int AddStream(const AVCodecContext& encoder, const QString& language);
    // Creates the file and writes its header.
    void Open(const QString& fileName);
    // The packet's times are in its own time base.
    void Write(int stream, AVPacket& packet);
    // Writes the trailer and closes the file.
    void Close();

    AVFormatContext* Context() const { return FContext.get(); }

private:
    THandle<AVIOContext, avio_closep> FFile;
    THandle<AVFormatContext, avformat_free_context> FContext;
};

// Sends the frame, or the end for null, and hands over every packet that is ready, with its time base set.
void Encode(AVCodecContext& encoder, const AVFrame* frame, const std::function<void(ffmpeg::TPacket)>& take);
// Takes back whatever an encoder that was stopped or broke off still holds, so that freeing it frees all: x264 loses
// the frames that are still in its threads otherwise. Nothing is left to take from one that reached its end.
void Empty(AVCodecContext& encoder);

}  // namespace vidomir
