#include "tests/app/ui/running_editor.h"

#include <QAbstractButton>
#include <QTabBar>

#include "app/ui/main_form.h"
#include "common/paths.h"
#include "common/ui/skin.h"
#include "dvd/ui/slide_wizard.h"
#include "project/document/project_io.h"
#include "project/document/recent_projects.h"
#include "tests/support/ui/user.h"

namespace vidomir::test {

bool WaitUntilOpened(const QString& project) {
    return WaitUntil([&] { return TRecentProjects().PathProjects().value(0) == project; });
}

TLayout::TLayout(const QString& project) {
    TMainForm form(project);
    Show(form);
    EXPECT_TRUE(WaitUntil([&] { return form.Workspace().Project().XMLProjectFile == project; }));
    const auto bounds = [](QWidget& window, const char* name) {
        QWidget& control = Child(window, name);
        EXPECT_TRUE(control.isVisible() && control.isEnabled()) << name;
        return QRect(control.mapTo(&window, QPoint()), control.size());
    };
    QCoreApplication::sendPostedEvents();
    Window = form.geometry();
    ButtonSaveProject = bounds(form, "ButtonSaveProject");
    ButtonNext = bounds(form, "ButtonNext");
    EditBeginTime = bounds(form, "EditBeginTime");
    EditEndTime = bounds(form, "EditEndTime");
    const auto& tabs = Child<QTabBar>(form, "TabControlMain");
    for (int tab = 0; tab < 5; ++tab)
        Tabs.at(tab) = tabs.tabRect(tab).translated(tabs.mapTo(&form, QPoint()));
    EXPECT_TRUE(form.Workspace().GoTo(TStep::Slides));
    QCoreApplication::sendPostedEvents();
    ButtonSlideLeft = bounds(form, "ButtonSlideLeft");
    EXPECT_TRUE(form.Workspace().GoTo(TStep::Music));
    QCoreApplication::sendPostedEvents();
    ButtonMuteMusic = bounds(form, "ButtonMuteMusic");
    EXPECT_TRUE(form.Workspace().GoTo(TStep::CreateVideo));
    Child<QAbstractButton>(form, "PanelCreateVideo").click();
    QCoreApplication::sendPostedEvents();
    PanelFormatMp4 = bounds(form, "PanelFormatMp4");

    TFormSlideWizard editor(form.Workspace().Project().ProjectName, &form);
    Show(editor);
    QCoreApplication::sendPostedEvents();
    SlideEditor = editor.size();
    SlideEditorNext = bounds(editor, "ButtonNext");
    SlideEditorCancel = bounds(editor, "ButtonCancel");
}

int UnderlinedTab(const QImage& window, const TLayout& layout) {
    int shown = -1;
    for (int tab = 0; tab < 5; ++tab) {
        const QRect bounds = layout.Tabs.at(tab);
        const QRgb underline = window.pixel(bounds.center().x(), bounds.bottom() - 1);
        if (underline == skin::kAccent.rgb() || underline == skin::kAccentDark.rgb())
            shown = shown == -1 ? tab : -2;
    }
    return shown;
}

std::filesystem::file_time_type WrittenAt(const QString& file) {
    std::error_code error;
    return std::filesystem::last_write_time(file.toStdString(), error);
}

xcb_window_t WaitForTrim(const TDisplay& display, const TLayout& layout) {
    xcb_window_t window = 0;
    const bool shown = WaitUntil([&] {
        window = display.Find("Видомир");
        return window != 0 && display.Viewable(window) && display.Bounds(window) == layout.Window &&
               UnderlinedTab(display.Grab(window), layout) == static_cast<int>(TStep::Cut);
    });
    EXPECT_TRUE(shown) << "the window never showed the project's trim at the place that the layout gave";
    if (!shown)
        return 0;
    display.Focus(window);
    EXPECT_TRUE(WaitUntil([&] { return display.Focused(window); }));
    return window;
}

TRunningEditor::TRunningEditor(const QString& project)
    : Layout((OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00"), project)),
      Editor(ProgramPath() + "../bin/vidomir-editor", {project}),
      Window(WaitForTrim(Display, Layout)) {}

bool WaitForHover(const TDisplay& display, xcb_window_t window, QPoint origin, const QRect& button) {
    display.MoveTo(origin + button.center());
    bool shown = false;
    EXPECT_TRUE(WaitUntil([&] {
        shown = display.Grab(window).pixel(button.left() + 3, button.center().y()) == skin::kHover.rgb();
        return shown || !display.Viewable(window);
    }));
    EXPECT_TRUE(shown) << "the window closed before it showed the hovered button";
    return shown;
}

TProjectState SaveWithTheKeyboard(const TDisplay& display, const QString& file) {
    const auto before = WrittenAt(file);
    display.Press({key::kS}, key::kControl);
    TProjectState saved;
    EXPECT_TRUE(WaitUntil([&] {
        const auto written = WrittenAt(file);
        if (written == before)
            return false;
        try {
            saved = OpenProject(file);
        } catch (const std::exception&) {
            return false;
        }
        // Read whole, not while it was being written.
        return WrittenAt(file) == written;
    }));
    return saved;
}

}  // namespace vidomir::test
