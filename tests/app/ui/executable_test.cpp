// The real program as a process of its own. What it has opened is read from its list of recent projects.

#include <QGuiApplication>
#include <QProcess>
#include <cstring>

#include <xcb/xcb.h>

#include "common/paths.h"
#include "platform/system/window_link.h"
#include "project/document/recent_projects.h"
#include "tests/fixtures/recordings.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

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

bool WaitUntilOpened(const QString& project) {
    return WaitUntil([&] { return TRecentProjects().PathProjects().value(0) == project; });
}

// Another program's windows, as the display shows them.
class TDisplay {
    struct TFree {
        void operator()(void* reply) const { std::free(reply); }
    };
    template <typename T>
    using TReply = std::unique_ptr<T, TFree>;

public:
    TDisplay() : FConnection(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()) {}

    // The top-level window with that title, or 0.
    xcb_window_t Find(const QString& title) const {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        const TReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, root), nullptr));
        const std::span children(xcb_query_tree_children(tree.get()), xcb_query_tree_children_length(tree.get()));
        const xcb_atom_t name = Atom("_NET_WM_NAME");
        const xcb_atom_t utf8 = Atom("UTF8_STRING");
        for (const xcb_window_t window : children) {
            const TReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
                FConnection, xcb_get_property(FConnection, 0, window, name, utf8, 0, 256), nullptr));
            if (property && QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(property.get())),
                                              xcb_get_property_value_length(property.get())) == title)
                return window;
        }
        return 0;
    }

    bool Viewable(xcb_window_t window) const {
        const TReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // What the close button of a window manager does.
    void Close(xcb_window_t window) const {
        xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                           .format = 32,
                                           .window = window,
                                           .type = Atom("WM_PROTOCOLS"),
                                           .data = {.data32 = {Atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME}}};
        xcb_send_event(FConnection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(FConnection);
    }

private:
    xcb_atom_t Atom(const char* name) const {
        const TReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* FConnection;
};

TEST(Executable, OpensItsArgumentStaysSingleAndTakesTheRecordersProject) {
    const QString editorProgram = ProgramPath() + "../bin/vidomir-editor";
    const QString first = MakeProject().XMLProjectFile;
    const QString recorded = MakeProject().XMLProjectFile;
    const QString third = MakeProject().XMLProjectFile;
    // Or the welcome page would start a real browser.
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");

    TProgram editor(editorProgram, {first});
    ASSERT_TRUE(WaitUntilOpened(first));

    qputenv("STAND_IN_PROJECT", recorded.toUtf8());
    TProgram recorder(ProgramPath() + "Vidomir.exe", {QString::number(FindWindow("TMainForm", "Видомир"))});
    ASSERT_TRUE(WaitUntilOpened(recorded));

    // A second start, as when the file manager opens a project: the running editor opens it, and the recorder is
    // told to close.
    EXPECT_TRUE(TProgram(editorProgram, {third}).ExitsCleanly());
    EXPECT_TRUE(WaitUntilOpened(third));
    EXPECT_TRUE(recorder.ExitsCleanly());
    EXPECT_EQ(editor.state(), QProcess::Running);

    // A killed editor leaves its lock and its socket behind.
    editor.End();
    const TProgram restarted(editorProgram, {QString(first).replace(' ', "$space$")});
    EXPECT_TRUE(WaitUntilOpened(first));
}

TEST(Executable, ClosedItGivesTheRecorderAFewSecondsToEndByItselfWithTheWindowGone) {
    const QString editorProgram = ProgramPath() + "../bin/vidomir-editor";
    OpenSettingsSubkey().Write("FirstStart", "2020-01-01T00:00:00");
    const QString log = NewFolder() + "log";
    qputenv("STAND_IN_LOG", log.toUtf8());
    const TDisplay display;
    for (const bool obeys : {true, false}) {
        qputenv("STAND_IN_CLOSE", obeys ? "" : "ignore");
        TProgram editor(editorProgram, {});
        xcb_window_t window = 0;
        ASSERT_TRUE(WaitUntil([&] {
            window = display.Find("Видомир");
            return window != 0 && display.Viewable(window) && FindWindow("TMainForm", "Видомир") != 0;
        }));
        QFile::remove(log);
        TProgram recorder(ProgramPath() + "Vidomir.exe", {QString::number(FindWindow("TMainForm", "Видомир"))});
        ASSERT_TRUE(WaitUntil([&] { return FileContent(log) == "started\n"; }));

        display.Close(window);
        ASSERT_TRUE(WaitUntil([&] { return FileContent(log).startsWith("started\nClose\n"); }));
        ASSERT_TRUE(WaitUntil([&] { return !display.Viewable(window); }));
        if (!obeys) {
            EXPECT_EQ(recorder.state(), QProcess::Running) << "not ended at once";
        }
        ASSERT_TRUE(WaitUntil([&] {
            EXPECT_FALSE(display.Viewable(window)) << "the window stays while the recorder closes";
            return recorder.state() == QProcess::NotRunning;
        }));
        EXPECT_EQ(recorder.exitStatus(), obeys ? QProcess::NormalExit : QProcess::CrashExit);
        EXPECT_EQ(FileContent(log), obeys ? "started\nClose\nended\n" : "started\nClose\n");
        EXPECT_TRUE(editor.ExitsCleanly());
    }
}

}  // namespace
}  // namespace vidomir::test
