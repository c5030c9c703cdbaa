#include "export/pipeline/task_options.h"

#include "common/paths.h"

namespace vidomir {

TOutputOptions ExportTaskOptions(TOutputOptions options) {
    constexpr int kUsualBitrate = 400'000;

    options.TargetType = TTargetType::ttIgnore;
    options.VideoInputHook = true;
    if (options.VideoBitrate <= 0)
        options.VideoBitrate = kUsualBitrate;
    if (options.VideoPreset == "mobile.ffpreset")
        options.VideoPreset = ProgramPath() + "LibAV/mobile.ffpreset";

    if (options.VideoCodec == "divx") {
        options.VideoCodec = "mpeg4";
        options.VideoTag = "DIVX";
        options.ExtOptions.prepend("vstrict=unofficial\n");
    } else if (options.VideoCodec == "xvid") {
        options.VideoCodec = "mpeg4";
        options.VideoTag = "XVID";
    } else if (options.VideoCodec == "x264") {
        options.VideoCodec = "libx264";
        options.VideoPreset = "libx264-default";
    }
    return options;
}

}  // namespace vidomir
