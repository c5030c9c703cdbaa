// The real main window on the screen, with a script for the dialogs that it shows.
#pragma once

#include <QAction>
#include <QTabBar>

#include "app/ui/main_form.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {

class TMainFormTest : public testing::Test {
protected:
    void SetUp() override { Restart(); }

    void Restart(const QString& argument = {}) {
        Form.reset();
        Form = std::make_unique<TMainForm>(argument);
        Show(*Form);
    }

    const TProjectState& Project() { return Form->Workspace().Project(); }
    TPlaybackControl& Playback() { return Form->Workspace().Playback(); }

    template <typename T = QWidget>
    T& Control(const QString& name) {
        return Child<T>(*Form, name);
    }
    QString Text(const QString& name) { return Control(name).property("text").toString(); }
    void Click(const QString& name) { test::Click(*Form, name); }

    void ClickTab(TStep step) {
        auto& tabs = Control<QTabBar>("TabControlMain");
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(static_cast<int>(step)).center());
    }

    void Choose(const QString& menuItem) {
        QAction& item = Control<QAction>(menuItem);
        ASSERT_TRUE(item.isEnabled()) << menuItem;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        item.trigger();
    }

    void WaitForProject(const QString& fileName) {
        ASSERT_TRUE(WaitUntil([&] { return Project().XMLProjectFile == fileName; }));
    }

    void Open(const QString& fileName) {
        Dialogs.ExpectFileDialog(fileName);
        Choose("MenuItemOpenProject");
        WaitForProject(fileName);
    }

    void AddMusicFile(const QString& fileName) {
        Click("ButtonAdd1");
        Dialogs.ExpectFileDialog(fileName);
        Choose("MenuItemMusicAddFile");
    }

    TDialogScript Dialogs;
    std::unique_ptr<TMainForm> Form;
};

}  // namespace vidomir::test
