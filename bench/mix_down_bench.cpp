// Times the mix-down of three playlists beside one MP3 encode by the ffmpeg program, then mixes ten times the
// length to see whether the memory grows.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "export/audio/mix_down.h"
#include "peak_memory.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

constexpr int kSeconds = 110;
constexpr int kBitrate = 320'000;

double SecondsOf(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void RunFfmpeg(const QStringList& input, const QString& output) {
    const QStringList encoding{"-ac", "2", "-b:a", QString::number(kBitrate), output};
    if (QProcess::execute("ffmpeg", QStringList{"-v", "error", "-nostdin"} + input + encoding) != 0)
        Fail("ffmpeg failed.");
}

// Another noise in each channel, which keeps the encoder as busy as music does.
void WriteNoise(const QString& fileName, int seed) {
    const QString noise = QString("anoisesrc=d=%1:r=44100:c=pink:a=0.3:seed=").arg(kSeconds) + "%1";
    RunFfmpeg({"-filter_complex", noise.arg(2 * seed) + "[l];" + noise.arg(2 * seed + 1) + "[r];[l][r]amerge"},
              fileName);
}

void MixDown(const QString& folder, const QStringList& files, int repeats) {
    TAllBassPlaylists playlists;
    for (const QString& file : files) {
        TTrackList& clips = playlists.List.emplace_back();
        for (int i = 0; i < repeats; ++i)
            clips.Add(
                {.FileName = file, .CutEnd = kSeconds * 1000, .FaderIn = 2000, .FaderOut = 2000, .VolumeTrack = 80});
    }
    TWorkFiles workFiles;
    TBassPlaylistsConverter(workFiles).StartConvert(
        folder + "ConvertAudio.mp3", playlists,
        {.AudioCodec = "libmp3lame", .AudioChannels = 2, .AudioBitrate = kBitrate}, repeats * kSeconds * 1000);
}

void Measure() {
    const QTemporaryDir temporary;
    const QString folder = temporary.path() + '/';
    const QStringList files{folder + "voice.mp3", folder + "music.mp3", folder + "recorded.wav"};
    for (int i = 0; i < files.size(); ++i)
        WriteNoise(files[i], i);

    const double yardstick = SecondsOf([&] { RunFfmpeg({"-i", files[2]}, folder + "yardstick.mp3"); });
    const double mixDown = SecondsOf([&] { MixDown(folder, files, 1); });
    std::printf("3 playlists of %d s: %.2f s, ffmpeg's one encode %.2f s, ratio %.2f (at most 3)\n", kSeconds, mixDown,
                yardstick, mixDown / yardstick);
    const double shortPeak = PeakMemoryMib();
    MixDown(folder, files, 10);
    std::printf("peak memory: %.1f MiB, at ten times the length %.1f MiB\n", shortPeak, PeakMemoryMib());
}

}  // namespace
}  // namespace vidomir

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    try {
        vidomir::Measure();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
