// The real editor as a process of its own, and where its controls stand on the display.
#pragma once

#include <QProcess>
#include <array>
#include <filesystem>

#include "project/document/project_state.h"
#include "tests/support/support.h"
#include "tests/support/ui/display.h"

namespace vidomir::test {

class TProgram : public QProcess {
public:
    TProgram(const QString& program, const QStringList& arguments) {
        setProcessChannelMode(ForwardedChannels);
        start(program, arguments);
    }
    ~TProgram() override { End(); }

    void End() {
        kill();
        waitForFinished();
    }
    bool ExitsCleanly() {
        return WaitUntil([this] { return state() == NotRunning; }) && exitStatus() == NormalExit && exitCode() == 0;
    }
};

bool WaitUntilOpened(const QString& project);

// Where the controls stand in the window, measured on the same window in this process: the program lays its
// window out alike, at the place and size that this one leaves in the settings.
struct TLayout {
    QRect Window;
    QRect ButtonSaveProject, ButtonNext, EditBeginTime, EditEndTime, ButtonSlideLeft, ButtonMuteMusic, PanelFormatMp4;
    std::array<QRect, 5> Tabs;
    // Within the slide editor's own window.
    QSize SlideEditor;
    QRect SlideEditorNext, SlideEditorCancel;

    explicit TLayout(const QString& project);
};

// The step whose tab the screen shows underlined; -1 for none, -2 for more than one.
int UnderlinedTab(const QImage& window, const TLayout& layout);
std::filesystem::file_time_type WrittenAt(const QString& file);
// The program's main window once it shows the trim of its project, at the place that the layout gave, and
// with the keyboard's input, as a window manager gives it to a window that has come up; or 0.
xcb_window_t WaitForTrim(const TDisplay& display, const TLayout& layout);

// The real editor, started on the project as a user starts it after the first day, and showing its trim.
struct TRunningEditor {
    explicit TRunningEditor(const QString& project);

    const TLayout Layout;
    const TDisplay Display;
    TProgram Editor;
    const xcb_window_t Window;
};

// Puts the pointer on the button, and waits until the window shows it hovered: then the window has also shown
// what the input before did. False when the window closes first.
bool WaitForHover(const TDisplay& display, xcb_window_t window, QPoint origin, const QRect& button);
// Saves with the keyboard, and reads what the program wrote.
TProjectState SaveWithTheKeyboard(const TDisplay& display, const QString& file);

}  // namespace vidomir::test
