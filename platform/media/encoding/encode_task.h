// One output file and the inputs that it is made of. Every failure throws.
#pragma once

#include <optional>

#include "platform/media/encoding/muxer.h"
#include "platform/media/encoding/piece_plan.h"
#include "platform/media/encoding/sound_track.h"
#include "platform/media/encoding/video_setup.h"

namespace vidomir {

class TEncodeTask {
public:
    // Told as the frames come from the encoders, with the frames and the time that are written to the file.
    using TProgress = std::function<void(qint64 frames, qint64 timeUs)>;

    void AddInput(const QString& name, const TInputOptions& options);
    const QString& Description() const { return FDescription; }
    void SetOutput(const QString& fileName, const TOutputOptions& options);
    // 0 when it is not known.
    qint64 DurationUs() const { return FDurationUs; }

    // False when it was stopped. Afterwards, however it ended, its inputs and its file are closed.
    bool Run(const TProgress& progress, std::stop_token stop);

private:
    // A piece of the pictures after the first, which are the output's own.
    struct TLaterPiece {
        std::unique_ptr<TPictureInput> Pictures;
        TVideoSetup Video;
    };

    struct TOutput {
        TMuxer Muxer;
        std::unique_ptr<TPictureInput> Pictures;
        TVideoSetup Video;
        // The first piece and the later ones, which end before the first.
        std::vector<TPiece> Plan;
        std::vector<TLaterPiece> LaterPieces;
        std::optional<TSoundTrack> Sound;
        int VideoStream = -1;
        int SoundStream = -1;
        qint64 LengthUs = -1;
    };

    static void SplitPictures(TOutput& output, const TContainer& container, const TOutputOptions& options);
    static bool EncodeSound(TOutput& output, const TProgress& progress, std::stop_token stop);
    static bool EncodeVideo(TOutput& output, const TProgress& progress, std::stop_token stop);

    // Until the output is set.
    std::unique_ptr<TPictureInput> FPictures;
    std::vector<std::unique_ptr<TSoundInput>> FSounds;
    // From then until the run.
    std::unique_ptr<TOutput> FOutput;

    QString FDescription;
    qint64 FDurationUs = 0;
};

}  // namespace vidomir
