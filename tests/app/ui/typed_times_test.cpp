// Typed trim times on the real editor, by the display's own keyboard: a time with a digit missing is left behind
// with Tab or Shift+Tab and moves no marker.

#include "tests/app/ui/running_editor.h"
#include "tests/fixtures/recordings.h"

namespace vidomir::test {
namespace {

constexpr xcb_keysym_t kTab = 0xff09, kEnd = 0xff57, kShift = 0xffe1;

TEST(ExecutableTimes, AnUnfinishedEndLeftBehindMovesNoMarker) {
    struct TCase {
        double RecordingSec;
        qint64 CutBegin, CutEnd;
        xcb_keysym_t Held;
        // Typed into the begin afterwards, which has the project saved.
        std::initializer_list<xcb_keysym_t> Begin;
        qint64 TypedBegin;
    };
    const TCase cases[] = {
        {20, 5, 19, kShift, {key::kZero, key::kZero, key::kZero, key::kZero, key::kZero, key::kSeven}, 7},
        {7200, 0, 5459, 0, {key::kZero, key::kZero, key::kZero, key::kZero, key::kOne, key::kZero}, 10},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.CutEnd);
        const QString file = MakeProject({.Video = {.Rate = 1, .Hold = 600},
                                          .SegmentSeconds = {test.RecordingSec},
                                          .CutBegin = test.CutBegin,
                                          .CutEnd = test.CutEnd})
                                 .XMLProjectFile;
        const TRunningEditor editor(file);
        const auto& [layout, display, program, window] = editor;
        ASSERT_NE(window, 0U);
        const QPoint origin = layout.Window.topLeft();

        display.Click(origin + layout.EditEndTime.center());
        display.Press({kEnd, key::kBackSpace});
        display.Press({kTab}, test.Held);
        display.Click(origin + layout.EditBeginTime.center());
        display.Press({key::kHome});
        display.Press(test.Begin);
        const TProjectState saved = SaveWithTheKeyboard(display, file);
        display.Screenshot(window, QString("executable-unfinished-end-%1").arg(test.CutEnd));
        EXPECT_EQ(std::pair(saved.CutBegin, saved.CutEnd), std::pair(test.TypedBegin, test.CutEnd));
    }
}

}  // namespace
}  // namespace vidomir::test
