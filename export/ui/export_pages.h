// The wizard's last step: the choice of a target, its presets and quality, the progress and the result.
#pragma once

#include <QStackedWidget>
#include <memory>

#include "common/paths.h"
#include "project/document/project_state.h"

namespace Ui {
class ExportPages;
}

namespace vidomir {

class TDevicePresets;
class TExportFlow;
class TFramePagePresets;
class TLinkWindow;

enum class TExportPage {
    PageSave,
    PageSelectFormat,
    PagePostWeb,
    TabSheetPresets,
    PageCreate,
    PageProgress,
    PageEndConvert,
};

// What the hosting window's controls should look like while these pages are shown.
struct TExportControls {
    bool BackEnabled = true;
    bool NextEnabled = false;
    // Next reads "Конвертировать" instead of "Далее".
    bool NextConverts = false;
    bool TabsEnabled = true;
    bool MenusBlocked = false;
};

// Knows nothing of its host: it is handed the project, is told of Next and Back, and answers by signals.
class TExportPages : public QStackedWidget {
    Q_OBJECT

public:
    // The upload tool is told the link's handle and is heard on its channel. The link outlives the pages. The
    // sibling programs are looked for in the program folder.
    explicit TExportPages(TLinkWindow& link, QWidget* parent = nullptr, const QString& programFolder = ProgramPath());
    // Stops and joins whatever runs, and stores the last choices.
    ~TExportPages() override;

    // Call it whenever the step is entered. An export that is under way keeps its own snapshot.
    void SetProject(const TProjectState& project);

    TExportPage Page() const;
    // The step's first page: PageSave, unless PageSelectFormat is already shown or an export is under way.
    void ShowTargets();
    void PanelCreateVideoClick();
    void PanelCreateSiteClick();

    void Next();
    // False on PageSave, from where the host goes one step back.
    bool Back();
    TExportControls Controls() const;

    // Whether the project's files are being read: no other project may be opened meanwhile.
    bool Converting() const;
    // For closing the window: asks whether to stop when an export or upload is under way, else just agrees.
    bool ConfirmStop();
    // Ends the export or upload without a word. On return no worker runs and no work file is left.
    void Abort();

signals:
    // Page(), Controls() or Converting() may have changed.
    void StateChanged();
    // An upload ended or needs an answer, perhaps while the user was on another step: bring this step forward,
    // without calling ShowTargets().
    void AttentionNeeded();
    void DvdRequested();
    // The file is complete and the end page is shown: time for the notice.
    void VideoCreated();
    // The conversion broke before its first frame: a case for the crash report.
    void ConversionCrashed(const QString& message);
    // A line for the hidden log.
    void Logged(const QString& line);

private:
    // The way by which the quality page is reached.
    enum class TQualityMode { Presets, Mp4, Avi, YouTube, Vk };

    void BindTargets();
    void BindFlow();
    void Turn(TExportPage page);
    // Made on first use, since it reads the database.
    TFramePagePresets& PresetsPage();
    void ShowPagePresets(int categoryIndex);
    void ShowPageQuality(TQualityMode mode);
    std::shared_ptr<const TDevicePresets> DeviceFor(TQualityMode mode);
    QStringList HintsFor(TQualityMode mode) const;
    void Button2Click();

    std::unique_ptr<Ui::ExportPages> FUi;
    TFramePagePresets* FPresetsPage = nullptr;
    TProjectState FProject;
    int FCategorySelect = 0;
    TQualityMode FModeSelect = TQualityMode::Presets;
    std::unique_ptr<TExportFlow> FFlow;
};

}  // namespace vidomir
