#include "platform/media/ff_decoder.h"

#include <algorithm>
#include <span>

#include "platform/media/ffmpeg.h"
#include "platform/system/errors.h"

namespace vidomir {

bool TFFDecoder::LoadFile(const QString& fileName) {
    FInfo = {};
    FLastErrMsg.clear();
    try {
        const ffmpeg::TInput input = ffmpeg::OpenLocalInput(fileName);
        FInfo.DurationUs = std::max<qint64>(input->duration, 0);
        for (const AVStream* stream : std::span(input->streams, input->nb_streams)) {
            const bool coverArt = stream->disposition & AV_DISPOSITION_ATTACHED_PIC;
            FInfo.HasVideo |= stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !coverArt;
            FInfo.HasAudio |= stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        }
        return true;
    } catch (const std::runtime_error& error) {
        FLastErrMsg = ErrorText(error);
        return false;
    }
}

bool HasDecoder(const char* name) {
    return avcodec_find_decoder_by_name(name) != nullptr;
}

}  // namespace vidomir
