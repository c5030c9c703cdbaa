// A program on the editor's application object whose button fails when clicked. It prints each crash report.
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/ui/editor_application.h"

// Qt Widgets is built without exception support, so a few bytes of its locals are lost when one passes through it.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vidomir::TEditorApplication application(argc, argv);
    QPushButton button;
    button.setObjectName("MainForm");
    application.SetMainForm(&button);
    button.show();

    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw std::logic_error("first click");
        throw clicks;
    });

    int reports = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* report = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            std::puts(qUtf8Printable(report->findChild<QPlainTextEdit*>()->toPlainText()));
            report->reject();
            if (++reports == 2)
                QApplication::exit(0);
            return;
        }
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
            QApplication::postEvent(&button, new QKeyEvent(type, Qt::Key_Space, {}));
    });
    user.start(std::chrono::milliseconds(10));
    return QApplication::exec();
}
