// make_icon DRAWING.svg ICON.ico: renders the icon of the project files.

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/raster/picture_file.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    QSvgRenderer drawing(QGuiApplication::arguments().value(1));

    QImage icon(128, 128, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    drawing.render(&painter);
    painter.end();
    return drawing.isValid() && vidomir::WritePicture(QGuiApplication::arguments().value(2), icon, {.Alpha = true}) ? 0
                                                                                                                    : 1;
}
