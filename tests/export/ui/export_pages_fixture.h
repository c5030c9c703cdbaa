// The export pages in a window of their own, with a tiny project.
#pragma once

#include <QLineEdit>
#include <QSignalSpy>

#include "export/ui/export_pages.h"
#include "platform/system/window_link.h"
#include "tests/fixtures/media_probe.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {

class TExportPagesTest : public testing::Test {
protected:
    void Open(const TProjectOptions& options = {
                  .Video = {.Size = {320, 192}}, .CutBegin = 1, .CutEnd = 3, .RecordedSound = true}) {
        Project = MakeProject(options);
        Pages.SetProject(Project);
        Pages.ShowTargets();
        Pages.resize(780, 560);
        Show(Pages);
    }

    void ClickThrough(const QStringList& names) {
        for (const QString& name : names)
            Click(Pages, name);
    }

    void Next() {
        ASSERT_TRUE(Pages.Controls().NextEnabled);
        Pages.Next();
    }

    void WaitFor(TExportPage page) {
        ASSERT_TRUE(WaitUntil([&] { return Pages.Page() == page && Dialogs.Finished(); }));
    }

    // From the quality page to the end page.
    void Convert(const QString& fileName) {
        Dialogs.ExpectFileDialog(fileName);
        Next();
        WaitFor(TExportPage::PageEndConvert);
    }

    QLineEdit& Edit(const QString& name) const { return Child<QLineEdit>(Pages, name); }

    TDialogScript Dialogs;
    const QString Folder = NewFolder();
    TProjectState Project;
    TLinkWindow Link;
    TExportPages Pages{Link};
};

}  // namespace vidomir::test
