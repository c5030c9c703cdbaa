// editor_bench: dragging and typing in the slide editor's own window, on every shipped template, with the page
// shown at 1280x720. Every step is a real input event and includes the repaint. It runs off the screen unless
// QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/ui/skin.h"
#include "dvd/ui/slide_wizard.h"
#include "graphics/layers/layer_text.h"
#include "graphics/ui/project_view.h"
#include "graphics/view/page.h"
#include "step_times.h"

namespace vidomir {
namespace {

constexpr int kStandardTemplates = 14;
constexpr int kSteps = 20;

void Send(QWidget& widget, QEvent&& event) {
    QApplication::sendEvent(&widget, &event);
    QApplication::processEvents();
}

void MeasureDrag(TLvxProjectView& control, const TLvxLayer& layer, int corner, TStepTimes& times) {
    const QPointF start = ToQPointF(layer.ViewToScreen(layer.GetCornerPosition(corner))) / control.devicePixelRatio();
    const auto mouse = [&](QEvent::Type type, int step) {
        const QPointF place = start + QPointF(3, 2) * std::min(step, kSteps - step);
        Send(control, QMouseEvent(type, place, control.mapToGlobal(place), Qt::LeftButton, Qt::LeftButton, {}));
    };
    mouse(QEvent::MouseButtonPress, 0);
    times.Measure(kSteps, [&](int step) { mouse(QEvent::MouseMove, step); });
    mouse(QEvent::MouseButtonRelease, 0);
}

void MeasureTyping(QPlainTextEdit& memo, TStepTimes& times) {
    const QString line = "Съешь же ещё этих мягких булок";
    memo.selectAll();
    times.Measure(kSteps, [&](int step) { Send(memo, QKeyEvent(QEvent::KeyPress, 0, {}, line.mid(step - 1, 1))); });
}

void Measure() {
    TFormSlideWizard window({});
    auto& control = *window.findChild<TLvxProjectView*>();
    control.setFixedSize(1280, 720);
    window.setFixedSize(1700, 840);
    window.show();

    TStepTimes moving, resizing, turning, typing;
    for (int index = 0; index < kStandardTemplates; ++index) {
        window.findChild<QListWidget*>("ViewerMenu")->setCurrentRow(index);
        window.findChild<QPushButton*>("ButtonNext")->click();
        // The headline is the costliest text to change.
        TLvxLayerText& headline = *std::ranges::max(control.GetActivePage()->Layers().ItemsOf<TLvxLayerText>(), {},
                                                    [](const TLvxLayer* layer) { return layer->LocationHeight(); });
        control.View().SelectLayer(&headline, false);
        QApplication::processEvents();
        MeasureDrag(control, headline, kCenter, moving);
        MeasureDrag(control, headline, kBottomRight, resizing);
        MeasureDrag(control, headline, kRotationPoint, turning);
        MeasureTyping(*window.findChild<QPlainTextEdit*>("MemoText"), typing);
        window.findChild<QPushButton*>("ButtonBack")->click();
    }
    moving.Report("move a text", kDragLimitMs);
    resizing.Report("resize a text", kDragLimitMs);
    turning.Report("turn a text", kDragLimitMs);
    typing.Report("type a letter", kTypingLimitMs);
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    vidomir::ApplySkin();
    return vidomir::RunBenchmark(vidomir::Measure);
}
