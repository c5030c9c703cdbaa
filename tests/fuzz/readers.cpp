#include "tests/fuzz/readers.h"

#include <QBuffer>
#include <QtEndian>

#include "app/notices/news.h"
#include "app/notices/updates.h"
#include "common/crc32.h"
#include "common/paths.h"
#include "common/store/container_stream.h"
#include "common/store/project_file.h"
#include "common/store/temp_manager.h"
#include "dvd/tasks/line_tasks.h"
#include "dvd/templates/page_picture.h"
#include "dvd/templates/template_library.h"
#include "export/audio/wave_fader.h"
#include "export/presets/database_presets.h"
#include "export/presets/quality_settings.h"
#include "graphics/storage/packed.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/picture_file.h"
#include "platform/system/window_link.h"
#include "project/document/project_io.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

const QString& Folder() {
    static const QString folder = NewFolder();
    return folder;
}

// Where the text is what matters, the fuzzer gets it as UTF-8 and the container is put round it.
QByteArray Contained(const QByteArray& xml) {
    QBuffer container;
    container.open(QIODevice::WriteOnly);
    WriteStreamString(container, QString::fromUtf8(xml));
    WriteStreamInt64(container, 0);
    return container.data();
}

QByteArray XmlOf(const QString& containerFile) {
    TProjectFile store(containerFile);
    store.OpenFile(true);
    return store.XML().AsString().toUtf8();
}

void ReadContainer(const QByteArray& bytes) {
    TProjectFile store(PutFile(Folder() + "store", bytes));
    try {
        store.OpenFile(true);
    } catch (const std::runtime_error&) {
        return;
    }
    store.ReadFile(nullptr, "F", {});
    store.ReadDateTime(nullptr, "D", {});
    store.ReadDouble(nullptr, "D", 0);
    store.XML().AsString();
    TempManager().ClearFiles();
}

QByteArrayList ContainerSeeds() {
    TProjectFile store(Folder() + "store");
    store.OpenFile(false);
    TElementDocXML* root = store.AddElementXML("R", nullptr);
    store.WriteFile(root, "F", PutFile(Folder() + "a.png", "pixels"));
    store.WriteDateTime(root, "D", QDateTime({2015, 3, 5}, {9, 7}));
    store.FlushXML();
    return {FileContent(store.FileName()), Contained("<?xml?><R><![CDATA[a]]>&lt;</R>")};
}

const TProjectState& Project() {
    static const TProjectState project = MakeProject({.SegmentSeconds = {1, 1},
                                                      .IntroSec = 1,
                                                      .OutroSec = 1,
                                                      .RecordedSound = true,
                                                      .VoiceSeconds = 1,
                                                      .MusicSeconds = {1, 1},
                                                      .Folder = Folder()});
    return project;
}

void ReadProject(const QByteArray& xml) {
    const TReadResult result = ReadProjectFile(PutFile(Project().Recording.Folder() + "fuzzed.qdr", Contained(xml)));
    if (result.Failure == TReadFailure::None) {
        result.Project.MusicLengthSec();
        SaveToFile(result.Project, result.Project.XMLProjectFile);
    }
}

// Without the folder, which is another in every run.
QByteArrayList ProjectSeeds() {
    return {XmlOf(Project().XMLProjectFile).replace(Folder().toUtf8(), "")};
}

void Use(TDevicePresets device) {
    device.SetFrameSize({1366, 768}, 12, true);
    device.GetPresetNames();
    for (const bool presetMode : {false, true}) {
        TQualitySettings quality;
        quality.LoadPresets(device, {1366, 768}, 60'000, presetMode);
        quality.Choose(0);
        quality.ApplyFrameSize(quality.FrameSizes().back());
    }
}

void ReadPresets(const QByteArray& xml) {
    for (const char* name : {"Presets.dat", "User.dat", "Last.dat"})
        PutFile(Folder() + name, Contained(xml));
    PutFile(Folder() + "Recent.lst", xml);
    TDatabasePresets database;
    database.LoadFromPath(Folder(), Folder());
    database.FindDevices("a", -1);
    if (TDevicePresets device; device.LoadFromFile(Folder() + "Last.dat", database.GetSection(0)))
        Use(device);
}

QByteArrayList PresetSeeds() {
    TDatabasePresets shipped;
    shipped.LoadFromPath(ProgramPath() + "Presets/", NewFolder());
    shipped.SetLastDevice(shipped.GetSection(0)->GetDefaultDevice());
    const QString saved = NewFolder();
    shipped.SaveToPath(saved, saved);
    shipped.LastDevice.SaveToFile(saved + "device");
    return {XmlOf(saved + "device"), XmlOf(saved + "Last.dat"), XmlOf(saved + "Presets.dat").left(8000),
            FileContent(saved + "Recent.lst")};
}

// With a true size and checksum, or nearly every input would stop at the header.
QByteArray Sealed(QByteArray bytes) {
    constexpr qsizetype kHeaderSize = 12;
    if (bytes.size() >= kHeaderSize) {
        qToLittleEndian<quint32>(bytes.size(), bytes.data() + 4);
        qToLittleEndian(~UpdateCrc32(kCrc32Start, bytes.constData() + kHeaderSize, bytes.size() - kHeaderSize),
                        bytes.data() + 8);
    }
    return bytes;
}

void LoadAndRender(const QString& templateFile) {
    const TTemplateLibrary library(TTemplateKind::DvdMenu);
    const auto view = Create<TLvxView>();
    if (library.LoadTemplate(*view, templateFile, {.ProjectName = "Урок"}).isEmpty())
        RenderPage(*view->GetActivePage());
}

void ReadTemplate(const QByteArray& bytes) {
    LoadAndRender(PutFile(Folder() + "a.zemt", Sealed(bytes)));
}

QByteArray Packed(const QByteArray& document) {
    const auto pack = Create<TLvxPacked>();
    pack->AddFile(PutFile(Folder() + "Project.xml", document), "Project.xml");
    pack->AddFile(Project().FirstBMP.FileName, "pictures\\a.bmp");
    pack->Pack(Folder() + "a.zemt");
    return FileContent(Folder() + "a.zemt");
}

void ReadGraphics(const QByteArray& document) {
    ReadTemplate(Packed(document));
}

QByteArrayList GraphicsSeeds() {
    QByteArrayList documents;
    for (const char* kind : {"SLIDE/", "DVD/"}) {
        const QString folder = ProgramPath() + "Templates/" + kind;
        for (const QString& name : ListFiles(folder).filter(".zemt")) {
            if (Create<TLvxPacked>()->UnPack(folder + name, Folder() + "unpacked/"))
                documents << FileContent(Folder() + "unpacked/Project.xml");
        }
    }
    return documents;
}

QByteArrayList TemplateSeeds() {
    const auto pack = Create<TLvxPacked>();
    const auto view = Create<TLvxView>();
    const TTemplateLibrary library(TTemplateKind::Slide);
    view->Empty();
    view->Format().SetSize({64, 36});
    view->Save(library.WorkFolder() + "Project.xml", pack.get());
    pack->AddFile(PutFile(Folder() + "a.png", "pixels"), "pictures\\a.png");
    pack->Pack(Folder() + "a.zemt");
    return {FileContent(Folder() + "a.zemt")};
}

void ReadLinkFrames(const QByteArray& bytes) {
    TFrameParser parser;
    for (qsizetype at = 0; at < bytes.size(); at += 7) {
        if (!parser.Feed(bytes.mid(at, 7), [](const TCopyData& message) { message.Text(); }))
            return;
    }
}

QByteArrayList LinkSeeds() {
    return {TFrameParser::Encode(TCopyData::FromText(6, "Position: 5")).repeated(2)};
}

void ReadNotices(const QByteArray& bytes) {
    for (const QString& text : {QString::fromUtf8(bytes), DecodeUtf16Body(bytes)}) {
        ParseNews(text, 0);
        ParseUpdateList(text);
    }
}

QByteArrayList NoticeSeeds() {
    return {
        "Active=1\r\nNewsID=7\r\nTitle=A\r\nButtonCaption=B\r\nFormAddW=5\r\nFormAddH=5\r\nIgnoreApp1=X,1\r\n"
        ">> BEGIN_NEWS_BLOCK\r\nText\r\n>> END_NEWS_BLOCK\r\n",
        "4.20\r\nOne\r\nTwo\r\n3.10\r\nOld\r\n"};
}

void ReadWave(const QByteArray& bytes) {
    TWaveFader().run(PutFile(Folder() + "in.wav", bytes), Folder() + "out.wav", 1, 2);
}

QByteArrayList WaveSeeds() {
    return {FileContent(WriteTone(Folder() + "tone.wav", 440, 0.005))};
}

void ReadTasks(const QByteArray& bytes) {
    TLineTasks tasks;
    tasks.LoadFromString(QString::fromUtf8(bytes));
    tasks.GetTaskAtTime(1'000'000);
    tasks.SaveToString();
}

QByteArrayList TaskSeeds() {
    TLineTasks tasks;
    for (int i = 0; i < 2; ++i) {
        tasks.AddTask({.OriginalFrameSize = {640, 480},
                       .InputDuration = 5'000'000,
                       .OO = {.VideoCodec = "xvid", .FrameSize = "320x200"},
                       .FrameSize = {320, 200},
                       .CutInfo = {1'000'000, 2'000'000}});
    }
    return {tasks.SaveToString().toUtf8()};
}

// The picture readers of our own: the TGA reader, and the headers of the formats that FFmpeg decodes.
void ReadPictures(const QByteArray& bytes) {
    for (const char* name : {"a.tga", "a.jp2", "a.psd", "a.pcx"}) {
        const QString file = PutFile(Folder() + name, bytes);
        ReadPictureSize(file);
        ReadPicture(file, {3, 2});
        ReadPicture(file);
    }
}

QByteArrayList PictureSeeds() {
    QByteArrayList pictures;
    for (const char* options : {"-rle 1 -pix_fmt bgra", "-rle 0 -pix_fmt rgb24", "-rle 1 -pix_fmt gray"}) {
        const QString file = Folder() + "seed.tga";
        RunTool("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=16x8", "-frames:v", "1"} +
                              QString(options).split(' ') + QStringList{file});
        pictures << FileContent(file);
    }
    return pictures;
}

}  // namespace

const std::map<std::string, TReader>& Readers() {
    static const std::map<std::string, TReader> readers{
        {"container", {ReadContainer, ContainerSeeds}},
        {"project", {ReadProject, ProjectSeeds}},
        {"presets", {ReadPresets, PresetSeeds}},
        {"template", {ReadTemplate, TemplateSeeds}},
        {"graphics", {ReadGraphics, GraphicsSeeds}},
        {"link", {ReadLinkFrames, LinkSeeds}},
        {"notices", {ReadNotices, NoticeSeeds}},
        {"wave", {ReadWave, WaveSeeds}},
        {"tasks", {ReadTasks, TaskSeeds}},
        {"pictures", {ReadPictures, PictureSeeds}},
    };
    return readers;
}

}  // namespace vidomir::test
