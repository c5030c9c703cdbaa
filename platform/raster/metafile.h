// WMF and EMF drawings as pictures.
#pragma once

#include <QImage>

namespace vidomir {

// By the extension.
bool IsMetafile(const QString& fileName);

// A metafile draws only what it holds: whatever its converter writes, no file or address outside it is read.

// Its own size, without drawing it; empty when the file cannot be read.
QSize MetafileSize(const QString& fileName);

// At the wanted width, or the wanted height when that is the larger; at its own size for an empty one.
// Null when the file cannot be read, and in a program without a QGuiApplication, which has no fonts.
QImage RenderMetafile(const QString& fileName, QSize wanted);

}  // namespace vidomir
