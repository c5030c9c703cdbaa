// Speaks the sibling encoder's messages. It "encodes" by writing its inputs, one after another, in brackets.
// An input's content may ask for more: "die", "hang" (until it is stopped) or "babble".

#include <QCoreApplication>

#include "dvd/tasks/encoder_slot.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

class TStandIn {
public:
    explicit TStandIn(TWindowHandle editor) : FEditor(editor) {
        QObject::connect(&FWindow, &TLinkWindow::Received, [this](const TCopyData& message) { Obey(message); });
        SendCopyData(FEditor, {.Channel = 1, .Sender = FWindow.Handle()});
    }

private:
    void Obey(const TCopyData& message) {
        switch (message.Channel) {
            case 1: FLine.LoadFromString(message.Text()); break;
            case 2: Encode(); break;
            case 3: Report((FPaused = !FPaused) ? 3 : 2, "40"); break;
            case 4: Report(4, "40"); break;
            default: QCoreApplication::quit();
        }
    }

    void Encode() {
        QByteArray content;
        for (const TTask& task : FLine.Tasks())
            content += ReadWholeFile(task.InputFileName).value_or("?");
        FReportedName = FLine.MajorTask()->OutputFileName;
        WriteWholeFile(FReportedName, "[" + content + "]");

        if (content == "die")
            std::_Exit(3);
        if (content == "babble")
            Babble();
        // A careless manager would take the input for a part file.
        if (content == "hang")
            FReportedName = FLine.MajorTask()->InputFileName;
        Report(2, "40,5");
        if (content != "hang")
            Report(5, "100");
    }

    void Babble() const {
        SendCopyData(FEditor, TCopyData::FromText(2, "1\r\n5\r\n0\r\n100\r\n"));
        SendCopyData(FEditor, TCopyData::FromText(2, "1\r\n77\r\n0\r\n100\r\nname"));
        for (const quint32 width : {0u, 7u, 0x40000000u, 0xFFFFFFFFu, 8u})
            SendCopyData(FEditor, {.Channel = width, .Payload = QByteArray(8 * 3 * 4, '\x7F')});
        // The manager's own window, for a stranger to write to.
        SendCopyData(FEditor, TCopyData::FromText(3, QString::number(FEditor)));
    }

    void Report(int state, const QString& percent) const {
        // A stop may come before the line of tasks.
        if (!FLine.MajorTask())
            return;
        const QStringList lines{QString::number(FLine.MajorTask()->LinkObject), QString::number(state), "1234", percent,
                                FReportedName};
        SendCopyData(FEditor, TCopyData::FromText(2, lines.join("\r\n")));
    }

    TWindowHandle FEditor;
    TLinkWindow FWindow;
    TLineTasks FLine;
    QString FReportedName;
    bool FPaused = false;
};

}  // namespace
}  // namespace vidomir

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const vidomir::TStandIn standIn(QCoreApplication::arguments().value(1).toUInt());
    return QCoreApplication::exec();
}
