// FFmpeg's objects in owning types, and the one way to open a file for reading. For platform/ only.
#pragma once

#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/system/c_handle.h"

namespace vidomir::ffmpeg {

using TInput = THandle<AVFormatContext, avformat_close_input>;
using TCodec = THandle<AVCodecContext, avcodec_free_context>;
using TFrame = THandle<AVFrame, av_frame_free>;
using TPacket = THandle<AVPacket, av_packet_free>;
using TScaler = THandle<SwsContext, sws_freeContext>;
using TSoundResampler = THandle<SwrContext, swr_free>;

TFrame NewFrame();
TPacket NewPacket();

QString ErrorString(int code);
// Throws "<what>: <FFmpeg's text>" for a negative code; returns any other.
int Check(int code, const QString& what);

// Opens a regular local file, recognised by its content, and reads its stream information. Whatever the
// name or the content says, no protocol, playlist or concat list is followed. Throws on failure.
TInput OpenLocalInput(const QString& fileName);
// `threads` 0 lets the decoder choose. Throws on failure.
TCodec OpenDecoder(const AVStream& stream, int threads = 1);

}  // namespace vidomir::ffmpeg
