#include "project/document/project_io.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "common/messages.h"
#include "common/store/project_file.h"
#include "platform/raster/picture_file.h"
#include "platform/system/errors.h"

namespace vidomir {
namespace {

using namespace Qt::StringLiterals;

const QString kRootName = u"CapselaProject"_s;
const QString kExtension = u".qdr"_s;
// Some 115 days: far beyond any recording, and still safe to multiply into microseconds and to add up.
constexpr qint64 kMaxTimeMs = 10'000'000'000;
constexpr qint64 kMaxTimeSec = kMaxTimeMs / 1000;
// A recorder writes a few KiB, and a music entry with a long name some 800 bytes: a bound of 64 MiB opens any
// project that the editor can save, some 80,000 music entries, and saving refuses beyond it. Reading costs a
// small multiple of the file's size.
constexpr qint64 kMaxProjectFileSize = qint64{64} << 20;

struct TVolumeKeys {
    const char* Volume;
    const char* Mute;
    TVolume TProjectState::*Field;
};
constexpr TVolumeKeys kVolumeKeys[] = {{"VolumeMusic", "MuteMusic", &TProjectState::VolumeMusic},
                                       {"VolumeMicro", "MuteMicro", &TProjectState::VolumeMicro},
                                       {"VolumeTrack", "MuteTrack", &TProjectState::VolumeTrack}};

struct TSlideKeys {
    const char* File;
    const char* Duration;
    TSlide TProjectState::*Field;
};
constexpr TSlideKeys kSlideKeys[] = {{"FirstBMP", "FirstBMPDuration", &TProjectState::FirstBMP},
                                     {"SecondBMP", "SecondFirstBMPDuration", &TProjectState::SecondBMP}};

struct TMusicKey {
    const char* Name;
    qint64 TSoundParams::*Field;
};
constexpr TMusicKey kMusicKeys[] = {{"MusicCutBegin", &TSoundParams::CutBegin},
                                    {"MusicCutEnd", &TSoundParams::CutEnd},
                                    {"MusicDuration", &TSoundParams::Duration}};

QString Numbered(const char* key, qint64 index) {
    return QString::fromLatin1(key) + QString::number(index);
}

// Reads the keys of one project file.
class TProjectReader {
public:
    explicit TProjectReader(const QString& fileName) : FFile(fileName) {}

    TReadFailure Read(TProjectState& project, std::stop_token stop) {
        if (!FileExists(FFile.FileName()))
            return TReadFailure::FilesNotFound;
        if (!OpenContainer())
            return TReadFailure::WrongFormat;
        if (!ReadMusic(project))
            return TReadFailure::FilesNotFound;

        const QString recordingFile = Path("SPFileName");
        const qint64 countFiles = FFile.ReadInteger(nullptr, "CountFiles", 0);
        project.Recording = MeasureRecording(recordingFile, countFiles, stop);
        if (project.Recording.ArrFileName.empty()) {
            const bool found =
                FileExists(recordingFile) || (countFiles > 0 && FileExists(SegmentFileName(recordingFile, 0)));
            return found ? TReadFailure::RecordingUnreadable : TReadFailure::FilesNotFound;
        }

        ReadIdentity(project);
        const qint64 length = project.Recording.DurationSec();
        project.CutEnd = Integer("CutEnd", length, 0, length);
        project.CutBegin = Integer("CutBegin", 0, 0, project.CutEnd);
        ReadSlides(project);
        ReadSounds(project);
        NoteMissingParts(project, countFiles);
        return TReadFailure::None;
    }

private:
    bool OpenContainer() {
        try {
            FFile.OpenFile(true, kMaxProjectFileSize);
        } catch (const std::runtime_error&) {
            return false;
        }
        return FFile.GetRoot() && FFile.GetRoot()->Name() == kRootName;
    }

    qint64 Integer(const QString& key, qint64 defaultValue, qint64 min, qint64 max) const {
        return std::clamp(FFile.ReadInteger(nullptr, key, defaultValue), min, max);
    }

    // Always absolute, so a name can never pass for a protocol. A drive or network path, as a recorder on Windows
    // writes it, stands for the file of that name beside the project file.
    QString Path(const QString& key) const {
        static const QRegularExpression windowsPath(uR"(^([A-Za-z]:[\\/]|\\\\))"_s);
        const QString stored = FFile.ReadString(nullptr, key, {});
        if (stored.isEmpty() || stored.startsWith(u'/'))
            return stored;
        const QString path = FromStoredPath(stored);
        return FolderOf(FFile.FileName()) + (stored.contains(windowsPath) ? NameOf(path) : path);
    }

    QString ExistingPath(const QString& key) const {
        const QString path = Path(key);
        return FileExists(path) ? path : QString();
    }

    void ReadIdentity(TProjectState& project) const {
        project.XMLProjectFile = FFile.FileName();
        project.ProjectName = FFile.ReadString(nullptr, "ProjectName", {});
        if (project.ProjectName.isEmpty())
            project.ProjectName = project.NameProject();
        if (project.ProjectName.isEmpty())
            project.ProjectName = NameOf(project.XMLProjectFile);
        project.OpenFileNewMode = FFile.ReadBoolean(nullptr, "NewMode", false);
        project.ActivePageIndex = static_cast<int>(Integer("ActivePage", 1, 0, std::numeric_limits<int>::max()));
    }

    void ReadSlides(TProjectState& project) const {
        for (const TSlideKeys& keys : kSlideKeys) {
            TSlide& slide = project.*keys.Field;
            slide.FileName = Path(keys.File);
            slide.DurationSec =
                static_cast<int>(Integer(keys.Duration, TSlide::kDefaultDurationSec, 1, TSlide::kMaxDurationSec));
            // The program names the slide files itself, so a folder may carry a link of that name to any picture.
            if (IsOwnFile(slide.FileName))
                slide.Picture = ReadPicture(slide.FileName);
            if (slide.Exists())
                slide.Frame = Letterboxed(slide.Picture, project.Recording.FrameSize());
        }
    }

    void ReadSounds(TProjectState& project) const {
        project.AudioFileName = ExistingPath("AudioCapture");
        // The program names the voice-over itself; a link of its name is no voice-over of the user's.
        if (const QString voice = Path("MicroCapture"); IsOwnFile(voice))
            project.MicroFileName = voice;
        project.SleepTimeMicro = Integer("MicroBeforeSilent", 0, 0, kMaxTimeSec);
        for (const TVolumeKeys& keys : kVolumeKeys) {
            project.*keys.Field = {static_cast<int>(Integer(keys.Volume, 0, 0, TVolume::kMaxBarPosition)),
                                   FFile.ReadBoolean(nullptr, keys.Mute, false)};
        }
    }

    void NoteMissingParts(TProjectState& project, qint64 countFiles) const {
        TMissingParts& missing = project.Missing;
        if (project.AudioFileName.isEmpty())
            missing.AudioFileName = Path("AudioCapture");
        if (project.MicroFileName.isEmpty())
            missing.MicroFileName = Path("MicroCapture");
        if (countFiles <= project.Recording.CountFiles())
            return;
        missing.CountFiles = countFiles;
        // Without the key the cut ends with the recording, however long that turns out to be.
        const qint64 cutEnd = Integer("CutEnd", kMaxTimeSec, 0, kMaxTimeSec);
        if (cutEnd > project.CutEnd) {
            missing.CutBegin = Integer("CutBegin", 0, 0, cutEnd);
            missing.CutEnd = cutEnd;
        }
    }

    // False at the first entry whose file is missing, so a false count allocates nothing.
    bool ReadMusic(TProjectState& project) const {
        const qint64 count = FFile.ReadInteger(nullptr, "MusicAdd", 0);
        for (qint64 i = 0; i < count; ++i) {
            TSoundParams music{.FileName = ExistingPath(Numbered("Music", i))};
            if (music.FileName.isEmpty())
                return false;
            for (const TMusicKey& key : kMusicKeys)
                music.*key.Field = Integer(Numbered(key.Name, i), 0, -1, kMaxTimeMs);
            project.AudioList.push_back(std::move(music));
        }
        return true;
    }

    TProjectFile FFile;
};

void WriteCutAndSounds(const TProjectState& project, TProjectFile& file, TElementDocXML* root) {
    const TMissingParts& missing = project.Missing;
    file.WriteInteger(root, "CutBegin", missing.CutEnd > 0 ? missing.CutBegin : project.CutBegin);
    file.WriteInteger(root, "CutEnd", missing.CutEnd > 0 ? missing.CutEnd : project.CutEnd);
    const QString& recorded = project.AudioFileName.isEmpty() ? missing.AudioFileName : project.AudioFileName;
    if (!recorded.isEmpty())
        file.WriteString(root, "AudioCapture", recorded);
    const QString& voice = project.MicroFileName.isEmpty() ? missing.MicroFileName : project.MicroFileName;
    if (!voice.isEmpty()) {
        file.WriteInteger(root, "MicroBeforeSilent", project.SleepTimeMicro);
        file.WriteString(root, "MicroCapture", voice);
    }
}

void WriteMusic(const std::vector<TSoundParams>& list, TProjectFile& file, TElementDocXML* root) {
    file.WriteInteger(root, "MusicAdd", std::ssize(list));
    for (qint64 i = 0; i < std::ssize(list); ++i)
        file.WriteString(root, Numbered("Music", i), list[i].FileName);
    for (qint64 i = 0; i < std::ssize(list); ++i) {
        for (const TMusicKey& key : kMusicKeys)
            file.WriteInteger(root, Numbered(key.Name, i), list[i].*key.Field);
    }
}

}  // namespace

TReadResult ReadProjectFile(const QString& fileName, std::stop_token stop) {
    TProjectState project;
    const TReadFailure failure = TProjectReader(QFileInfo(fileName).absoluteFilePath()).Read(project, stop);
    if (failure != TReadFailure::None)
        return {failure};
    return {failure, std::move(project)};
}

QString FailureText(TReadFailure failure) {
    return failure == TReadFailure::FilesNotFound ? messages::kProjectFilesNotFound : messages::kWrongFileFormat;
}

TProjectState OpenProject(const QString& fileName) {
    TReadResult result = ReadProjectFile(fileName);
    if (result.Failure != TReadFailure::None)
        Fail(FailureText(result.Failure));
    return std::move(result.Project);
}

void SaveToXML(const TProjectState& project, TProjectFile& file) {
    TElementDocXML* root = file.AddElementXML(kRootName, nullptr);
    const TRecording& recording = project.Recording;
    file.WriteInteger(root, "InputDuration", recording.CountFrameModule > 0 ? recording.CountFrameModule : -1);
    file.WriteString(root, "VideoCodec", "divx");
    file.WriteString(root, "SPFileName", recording.FileName);
    file.WriteBoolean(root, "NewMode", project.OpenFileNewMode);
    WriteCutAndSounds(project, file, root);
    for (const TVolumeKeys& keys : kVolumeKeys)
        file.WriteInteger(root, keys.Volume, (project.*keys.Field).BarPosition);
    for (const TVolumeKeys& keys : kVolumeKeys)
        file.WriteBoolean(root, keys.Mute, (project.*keys.Field).Mute);
    for (const TSlideKeys& keys : kSlideKeys)
        file.WriteString(root, keys.File, (project.*keys.Field).FileName);
    for (const TSlideKeys& keys : kSlideKeys)
        file.WriteInteger(root, keys.Duration, (project.*keys.Field).DurationSec);
    WriteMusic(project.AudioList, file, root);
    file.WriteInteger(root, "ActivePage", std::max(project.ActivePageIndex, 1));
    file.WriteInteger(root, "TabIndex", std::max(project.TabIndex, 1));
    file.WriteInteger(root, "CountFiles", std::max<qint64>(recording.CountFiles(), project.Missing.CountFiles));
}

void SaveToFile(const TProjectState& project, const QString& fileName) {
    if (!project.IsOpen())
        Fail(u"Проект не открыт, сохранение невозможно."_s);
    TProjectFile file(fileName);
    file.OpenFile(false);
    SaveToXML(project, file);
    file.FlushXML(kMaxProjectFileSize);
    file.CloseFile();
}

QString WithProjectExtension(const QString& fileName) {
    return fileName.endsWith(kExtension, Qt::CaseInsensitive) ? fileName : fileName + kExtension;
}

}  // namespace vidomir
