// Times the mix-down of three playlists beside one MP3 encode by the ffmpeg program, then mixes ten times the
// length to see whether the memory grows.

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench.h"
#include "export/audio/mix_down.h"

namespace vidomir {
namespace {

constexpr int kSeconds = 110;
constexpr int kBitrate = 320'000;

void EncodeWithFfmpeg(const QStringList& input, const QString& output) {
    RunFfmpeg(input + QStringList{"-ac", "2", "-b:a", QString::number(kBitrate), output});
}

// Another noise in each channel, which keeps the encoder as busy as music does.
void WriteNoise(const QString& fileName, int seed) {
    const QString noise = QString("anoisesrc=d=%1:r=44100:c=pink:a=0.3:seed=").arg(kSeconds) + "%1";
    EncodeWithFfmpeg({"-filter_complex", noise.arg(2 * seed) + "[l];" + noise.arg(2 * seed + 1) + "[r];[l][r]amerge"},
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

    const double ffmpegMs = Milliseconds([&] { EncodeWithFfmpeg({"-i", files[2]}, folder + "yardstick.mp3"); });
    const double mixDownMs = Milliseconds([&] { MixDown(folder, files, 1); });
    ReportFigure("three playlists / one ffmpeg encode", mixDownMs / ffmpegMs, 3,
                 QString::asprintf("%.0f ms / %.0f ms", mixDownMs, ffmpegMs));
    const double shortPeak = PeakMemoryMib();
    MixDown(folder, files, 10);
    ReportFigure("memory at ten times the length / at one", PeakMemoryMib() / shortPeak, 1.1,
                 QString::asprintf("%.1f MiB / %.1f MiB", PeakMemoryMib(), shortPeak));
}

}  // namespace
}  // namespace vidomir

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    return vidomir::RunBenchmark(vidomir::Measure);
}
