// Builds a DVD in five phases: menus, the title video, authoring, burning and the ISO image, cleaning up.
#pragma once

#include "dvd/authoring/dvd_author.h"
#include "dvd/authoring/dvd_burner.h"
#include "dvd/authoring/dvd_menu.h"
#include "dvd/tasks/encode_manager.h"
#include "export/pipeline/conversion_events.h"
#include "platform/system/made_folders.h"

namespace vidomir {

struct TPreset;
struct TProjectState;

// Writes the video that every title plays and returns its name. It runs on a worker thread, throws to fail, and
// returns early when the token asks.
using TTitleConversion = std::function<QString(const TOutputOptions&, const TConversionEvents&, std::stop_token)>;

// The conversion of a snapshot of the project.
TTitleConversion ProjectConversion(const TProjectState& project);

// All work is done on worker threads; the signals come on the builder's own. Destroying the builder ends a
// running build and cleans up after it, without OnFinish.
class TDVDBuilder : public QObject {
    Q_OBJECT

public:
    enum class TPhase { Idle, Menus, Title, Authoring, WaitingForDisc, Burning, Image };

    explicit TDVDBuilder(TTitleConversion conversion, QObject* parent = nullptr);

    // The lists are left alone while a build runs. The adders return the index; the getters null outside the list.
    int AddMenu(TDVDMenu menu);
    const TDVDMenu* GetMenu(int index) const;
    void ClearMenus() { FListMenus.clear(); }
    int AddTitle(const TDVDTitle& title);
    const TDVDTitle* GetTitle(int index) const;
    int CountTitles() const { return static_cast<int>(FListTitles.size()); }
    void ClearTitles() { FListTitles.clear(); }

    TDVDBurner& Burner() { return FBurner; }
    void SetBurn(bool burn) { FBurn = burn; }
    void SetBuildISO(bool build) { FBuildISO = build; }
    void SetISOFileName(const QString& fileName) { FISOFileName = fileName; }
    // Asked while the drive holds no blank DVD: true looks again, false stops the build, as no answer does.
    std::function<bool()> AskForDisc;

    // Makes the work folder and the DVD folder under the path, and returns at once; clears what killed builds left.
    // OnFinish then follows exactly once, from the event loop. Returns an error text only when nothing was started.
    QString StartDVDBuild(const QString& path, const TPreset* preset, bool deleteInFinish);
    void StopDVDBuild();

    TPhase Phase() const { return FPhase; }
    bool Stopped() const { return FStop; }
    // Empty on success and after a stop.
    const QString& Errors() const { return FErrors; }
    // Holds VIDEO_TS.
    const QString& FolderTarget() const { return FFolderTarget; }

    // Percentages. The last one covers the authoring, the burn and the image.
    double ProgressMenus() const { return FProgressMenus; }
    double ProgressTitles() const { return FProgressTitles; }
    double ProgressDVD() const;

signals:
    void OnProgress();
    // The menu that is being rendered, or a frame of the title.
    void OnPreview(const QImage& picture);
    void OnLog(const QString& line);
    void OnFinish();

private:
    void Enter(TPhase phase);
    void EndPhase(const TJobResult& result);
    void TakeProgress(int percent);
    void ShowPreview(const QImage& picture);

    void RenderMenus(const std::stop_token& stop);
    void ConvertTitle(const std::stop_token& stop);
    void DoDvdAuthor(const std::stop_token& stop);
    void FillAuthor(TDvdAuthor& author) const;
    void StartWork(TPhase phase, void (TDVDBuilder::*work)(const std::stop_token&));

    void EndDVDBuild();
    void BurnFolders();
    void TakeDeviceState();
    void BuildIsoImage();
    void FinishBuild();
    void DeleteFolders(bool keepDvd);

    bool FBurn = true;
    bool FBuildISO = false;
    QString FISOFileName;
    bool FDeleteInFinish = false;

    TPhase FPhase = TPhase::Idle;
    bool FStop = false;
    QString FErrors;
    double FProgressMenus = 0;
    double FProgressTitles = 0;
    int FProgressFolders = 0;
    int FProgressBurning = 0;
    int FProgressBuilding = 0;

    // These belong to the worker while it runs.
    TTitleConversion FConversion;
    TOutputOptions FPreset;
    std::vector<TDVDMenu> FListMenus;
    TDVDTitleDynArray FListTitles;
    QString FFolderTemp;
    QString FFolderTarget;
    QString ConvertFileName;
    // Names the two folders while the build runs; a build removes only what it made.
    std::optional<TMadeFolders> FMade;

    // Destroyed after the workers below have been joined, when nothing writes into the folders any more.
    struct TCleanUp {
        ~TCleanUp();
        TDVDBuilder& Builder;
    } FCleanUp{*this};

    TEncodeManager FManager;
    TDVDBurner FBurner;
    TJob FWorker;
};

}  // namespace vidomir
