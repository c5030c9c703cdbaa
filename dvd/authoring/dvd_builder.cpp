#include "dvd/authoring/dvd_builder.h"

#include "common/messages.h"
#include "dvd/authoring/title_conversion.h"
#include "dvd/templates/work_folders.h"
#include "export/presets/preset.h"
#include "graphics/storage/file_utils.h"
#include "platform/raster/picture_file.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"
#include "project/document/project_state.h"

namespace vidomir {
namespace {

// Shown as soon as the title's turn has come.
constexpr int kTitleStartPercent = 5;

TDVDAuthorMenu ToAuthorMenu(const TDVDMenu& menu, int& buttonCount) {
    TDVDAuthorMenu result{.MenuSrc = menu.FOutputFileName,
                          .MenuDst = menu.FOutputFileName + ".dst" + ExtensionOf(menu.FOutputFileName),
                          .MenuImagesNormal = menu.FImageButtonsNormal,
                          .MenuImagesMove = menu.FImageButtonsMove,
                          .MenuImagesDown = menu.FImageButtonsDown};
    for (const TDVDButton& button : menu.FDVDButtons)
        result.Buttons.push_back(
            {"button" + QString::number(++buttonCount), GetButtonCommand(button), button.FLocation});
    return result;
}

}  // namespace

TTitleConversion ProjectConversion(const TProjectState& project) {
    return [project](const TOutputOptions& preset, const TConversionEvents& events, std::stop_token stop) {
        return CreateVideoFile(project, preset, events, stop).value_or(TOutputOptions()).FileName;
    };
}

TDVDBuilder::TDVDBuilder(TTitleConversion conversion, QObject* parent)
    : QObject(parent), FConversion(std::move(conversion)) {
    connect(&FWorker, &TJob::Progress, this, &TDVDBuilder::TakeProgress);
    connect(&FWorker, &TJob::Finished, this, &TDVDBuilder::EndPhase);
    connect(&FBurner, &TDVDBurner::Progress, this, &TDVDBuilder::TakeProgress);
    connect(&FBurner, &TDVDBurner::WriteDone, this, &TDVDBuilder::EndPhase);
    connect(&FBurner, &TDVDBurner::DeviceChecked, this, &TDVDBuilder::TakeDeviceState);
    connect(&FManager, &TEncodeManager::OnProgress, this, &TDVDBuilder::OnProgress);
    connect(&FManager, &TEncodeManager::OnPreview, this,
            [this](int, const TBitmap32& frame) { emit OnPreview(frame.Image()); });
}

TDVDBuilder::TCleanUp::~TCleanUp() {
    if (Builder.FPhase != TPhase::Idle)
        Builder.DeleteFolders(false);
}

int TDVDBuilder::AddMenu(TDVDMenu menu) {
    FListMenus.push_back(std::move(menu));
    return static_cast<int>(FListMenus.size()) - 1;
}

const TDVDMenu* TDVDBuilder::GetMenu(int index) const {
    return index >= 0 && index < std::ssize(FListMenus) ? &FListMenus[index] : nullptr;
}

int TDVDBuilder::AddTitle(const TDVDTitle& title) {
    FListTitles.push_back(title);
    return CountTitles() - 1;
}

const TDVDTitle* TDVDBuilder::GetTitle(int index) const {
    return index >= 0 && index < CountTitles() ? &FListTitles[index] : nullptr;
}

double TDVDBuilder::ProgressDVD() const {
    const int done = FProgressFolders + (FBurn ? FProgressBurning : 0) + (FBuildISO ? FProgressBuilding : 0);
    return done / (1.0 + FBurn + FBuildISO);
}

QString TDVDBuilder::StartDVDBuild(const QString& path, const TPreset* preset, bool deleteInFinish) {
    if (!preset)
        return "Preset is nil";
    if (FPhase != TPhase::Idle)
        return "Диск уже создаётся.";

    FStop = false;
    FErrors.clear();
    FProgressMenus = 1;
    FProgressTitles = FProgressFolders = FProgressBurning = FProgressBuilding = 0;
    FPreset = preset->OO;
    FDeleteInFinish = deleteInFinish;
    FFolderTemp = UniqueFolderName(path, "Temp Files");
    FFolderTarget = UniqueFolderName(path, "DVD").chopped(1);
    StartWork(TPhase::Menus, &TDVDBuilder::RenderMenus);
    return {};
}

void TDVDBuilder::StopDVDBuild() {
    if (FPhase == TPhase::Idle)
        return;
    FStop = true;
    FWorker.Cancel();
    FBurner.Stop();
    FManager.StopAll();
}

void TDVDBuilder::StartWork(TPhase phase, void (TDVDBuilder::*work)(const std::stop_token&)) {
    FWorker.Start([this, work](std::stop_token stop) {
        (this->*work)(stop);
        return TJobEnd::Done;
    });
    Enter(phase);
}

// Comes after the phase's work is started, so that a listener who stops the build stops that work.
void TDVDBuilder::Enter(TPhase phase) {
    FPhase = phase;
    emit OnProgress();
}

// Every piece of work ends here, and from here either more work starts or the build ends.
void TDVDBuilder::EndPhase(const TJobResult& result) {
    FErrors = result.Error;
    if (FStop || result.End != TJobEnd::Done)
        return FinishBuild();

    switch (FPhase) {
        case TPhase::Menus:
            FProgressMenus = 100;
            FProgressTitles = kTitleStartPercent;
            return StartWork(TPhase::Title, &TDVDBuilder::ConvertTitle);
        case TPhase::Title: return EndDVDBuild();
        case TPhase::Authoring: FProgressFolders = 100; return FBurn ? BurnFolders() : BuildIsoImage();
        case TPhase::Burning: FProgressBurning = 100; return BuildIsoImage();
        default: return FinishBuild();
    }
}

void TDVDBuilder::TakeProgress(int percent) {
    switch (FPhase) {
        case TPhase::Menus: FProgressMenus = std::max<double>(FProgressMenus, percent); break;
        case TPhase::Title: FProgressTitles = std::max<double>(FProgressTitles, percent); break;
        case TPhase::Authoring: FProgressFolders = percent; break;
        case TPhase::Burning: FProgressBurning = percent; break;
        case TPhase::Image: FProgressBuilding = percent; break;
        default: return;
    }
    emit OnProgress();
}

void TDVDBuilder::ShowPreview(const QImage& picture) {
    FWorker.Post([this, picture] { emit OnPreview(picture); });
}

void TDVDBuilder::RenderMenus(const std::stop_token& stop) {
    RemoveMadeLeftovers(DvdWorkEntries());
    FMade.emplace();
    const QString path = FolderOf(FFolderTemp.chopped(1));
    try {
        if (!CreatePathLevels(path))
            Fail(messages::kCannotCreateTempFolder + ": " + FFolderTemp);
        // Made now, so that the authoring finds it empty and the build never takes a folder made meanwhile.
        FFolderTemp = CreateUniqueFolder(*FMade, path, "Temp Files", kBuildWork);
        FFolderTarget = CreateUniqueFolder(*FMade, path, "DVD", kDvdFolder).chopped(1);
    } catch (const std::exception&) {
        Fail(messages::kCannotCreateTempFolder + ": " + FFolderTemp);
    }

    const int count = static_cast<int>(FListMenus.size());
    for (int index = 0; index < count && !stop.stop_requested(); ++index) {
        TDVDMenu& menu = FListMenus[index];
        ShowPreview(ReadPicture(menu.FBackgroundImage));
        const QString clip =
            UniqueFileName(FFolderTemp, "DVD_MENU_" + QString::number(index + 1), "." + FPreset.FileExt);
        const QString error = menu.SaveToFile(
            clip, FPreset, stop, [&](int percent) { FWorker.ReportProgress((index * 100 + percent) / count); });
        if (!error.isEmpty())
            Fail(error);
    }
}

void TDVDBuilder::ConvertTitle(const std::stop_token& stop) {
    const TConversionEvents events{
        .OnProgress = [this](int percent) { FWorker.ReportProgress(percent); },
        .OnPreview = [this](const QImage& frame) { ShowPreview(frame); },
        .OnLog = [this](const QString& line) { FWorker.Post([this, line] { emit OnLog(line); }); }};
    ConvertFileName = FConversion(FPreset, events, stop);
}

void TDVDBuilder::EndDVDBuild() {
    FProgressTitles = 100;
    FProgressFolders = 1;
    StartWork(TPhase::Authoring, &TDVDBuilder::DoDvdAuthor);
}

void TDVDBuilder::DoDvdAuthor(const std::stop_token& stop) {
    QString errors;
    try {
        TDvdAuthor author;
        FillAuthor(author);
        FWorker.ReportProgress(15);
        author.GenerateDVD(stop);
        errors = author.Errors();
    } catch (const std::exception& error) {
        errors = ErrorText(error);
    }
    if (!errors.isEmpty())
        Fail(errors);
}

void TDVDBuilder::FillAuthor(TDvdAuthor& author) const {
    author.TempPath = FFolderTemp;
    author.DvdPath = FFolderTarget;
    author.AspectRatio =
        FPreset.FrameAspectRatio == "4:3" ? TDvdAuthorAspectRatio::daar4_3 : TDvdAuthorAspectRatio::daar16_9;
    author.Standard = FPreset.NormType == TNormType::ntNTSC ? TVideoStandard::Ntsc : TVideoStandard::Pal;
    int buttonCount = 0;
    for (const TDVDMenu& menu : FListMenus)
        author.AddMenu(ToAuthorMenu(menu, buttonCount));
    for (int index = 0; index < CountTitles(); ++index)
        author.AddTitle({ConvertFileName, GetTitleEndCommand(FListTitles, index)});
}

void TDVDBuilder::BurnFolders() {
    FBurner.CheckDevice();
    Enter(TPhase::WaitingForDisc);
}

void TDVDBuilder::TakeDeviceState() {
    if (FPhase != TPhase::WaitingForDisc)
        return;
    if (!FStop && FBurner.ReadyToBurn()) {
        FBurner.Burn(FFolderTarget, FFolderTemp);
        Enter(TPhase::Burning);
    } else if (!FStop && AskForDisc && AskForDisc()) {
        BurnFolders();
    } else {
        FStop = true;
        FinishBuild();
    }
}

void TDVDBuilder::BuildIsoImage() {
    if (!FBuildISO)
        return FinishBuild();
    FBurner.BuildISO(FFolderTarget, FISOFileName);
    Enter(TPhase::Image);
}

void TDVDBuilder::FinishBuild() {
    FProgressMenus = FProgressTitles = FProgressFolders = FProgressBurning = FProgressBuilding = 100;
    DeleteFolders(FErrors.isEmpty() && !FStop && !FDeleteInFinish);
    Enter(TPhase::Idle);
    emit OnFinish();
}

void TDVDBuilder::DeleteFolders(bool keepDvd) {
    if (!FMade)
        return;
    FMade->Remove(FFolderTemp, DvdWorkEntries());
    if (!keepDvd)
        FMade->Remove(FFolderTarget, DvdWorkEntries());
    FMade.reset();
}

}  // namespace vidomir
