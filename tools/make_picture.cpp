// Renders an SVG drawing into a picture file: make_picture SOURCE.svg TARGET.png SCALE

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "platform/raster/picture_file.h"
#include "platform/system/files.h"

int main(int argc, char** argv) {
    using namespace vidomir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    QSvgRenderer drawing(arguments.value(1));
    const QString target = arguments.value(2);

    QImage picture(drawing.defaultSize() * arguments.value(3).toInt(), QImage::Format_ARGB32);
    if (!picture.isNull()) {
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        drawing.render(&painter);
    }
    if (!picture.isNull() && QDir().mkpath(FolderOf(target)) && WritePicture(target, picture, {.Alpha = true}))
        return 0;
    std::fputs("make_picture SOURCE.svg TARGET.png SCALE: no picture was written\n", stderr);
    return 1;
}
