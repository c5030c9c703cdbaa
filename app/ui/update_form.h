// Checks for a newer version and tells what it brings.
#pragma once

#include <QDialog>
#include <memory>

#include "app/notices/updates.h"
#include "common/job.h"

namespace Ui {
class FormUpdate;
}

namespace vidomir {

class TFormUpdate : public QDialog {
    Q_OBJECT

public:
    explicit TFormUpdate(QWidget* parent = nullptr, TNoticeSources sources = {});
    ~TFormUpdate() override;

    // Starts the check, once; showing the dialog does so too. A hidden dialog shows itself only for a new version.
    void FormActivate();
    // Nothing until the check has ended.
    std::optional<TUpdateState> State() const { return FState; }

    // Closing the dialog cancels the check.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowResult(const TUpdateInfo& info);
    void ShowNewVersion(const TUpdateInfo& info);

    std::unique_ptr<Ui::FormUpdate> FUi;
    const TNoticeSources FSources;
    bool FFirstActive = true;
    bool FCancelled = false;
    std::optional<TUpdateState> FState;
    TJob FUpdateThread;
};

}  // namespace vidomir
