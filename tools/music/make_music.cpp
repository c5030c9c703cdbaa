// Renders the shipped sound: make_music SCORE OUTPUT.mp3, or make_music --silence OUTPUT.flac.

#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "platform/media/encoder.h"
#include "platform/media/input_adapters.h"
#include "platform/system/errors.h"
#include "tools/music/score.h"
#include "tools/music/synth.h"

namespace vidomir::music {
namespace {

// As long as the longest slide.
constexpr int kSilenceSeconds = 100;

void Encode(const std::vector<std::int16_t>& samples, const QString& fileName, const TOutputOptions& options) {
    std::span rest = std::as_bytes(std::span(samples));
    TWaveInputAdapter input;
    input.OnReadWave = [&](std::span<std::byte> buffer, const TInputWaveInfo&) {
        const std::size_t size = std::min(buffer.size(), rest.size());
        std::memcpy(buffer.data(), rest.data(), size);
        rest = rest.subspan(size);
        return size > 0 ? static_cast<int>(size) : kReadEnd;
    };

    CreatePathLevels(FolderOf(fileName));
    TPendingFile file(fileName);
    TFFEncoder encoder;
    const int task = encoder.AddTask(input.InputName({.SampleRate = kSampleRate}), {.ForceFormat = kWaveInputFormat});
    if (task < 0 || !encoder.SetOutputFile(task, file.Path(), options))
        Fail(encoder.LastErrMsg());
    if (const TTerminateInfo end = encoder.Run(); !end.Finished)
        Fail(end.ExceptionMsg);
    file.Commit();
}

void Make(const QString& source, const QString& output) {
    if (source == "--silence")
        Encode(std::vector<std::int16_t>(2 * kSampleRate * kSilenceSeconds), output, {.AudioCodec = "flac"});
    else
        Encode(Perform(ReadLines(source)), output, {.AudioCodec = "libmp3lame", .AudioBitrate = 160'000});
}

}  // namespace
}  // namespace vidomir::music

int main(int argc, char** argv) try {
    if (argc != 3)
        vidomir::Fail("Usage: make_music SCORE|--silence OUTPUT");
    vidomir::music::Make(argv[1], argv[2]);
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
