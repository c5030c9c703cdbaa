// A program on the editor's application object whose button fails when clicked. It prints each crash report.
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/startup/editor_application.h"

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
    const auto press = [&] {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
            QApplication::postEvent(&button, new QKeyEvent(type, Qt::Key_Space, {}));
    };

    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* report = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!report)
            return;
        std::puts(qUtf8Printable(report->findChild<QPlainTextEdit*>()->toPlainText()));
        report->reject();
        if (clicks == 1)
            QTimer::singleShot(std::chrono::milliseconds(1), &button, press);
        else
            QApplication::exit(0);
    });
    user.start(std::chrono::milliseconds(10));
    press();
    return QApplication::exec();
}
