// WMF and EMF drawings as pictures.
#pragma once

#include <QImage>

namespace vidomir {

// By the extension.
bool IsMetafile(const QString& fileName);

// At the wanted width, or the wanted height when that is the larger; at its own size for an empty one.
// Null when the file cannot be read.
QImage RenderMetafile(const QString& fileName, QSize wanted);

}  // namespace vidomir
