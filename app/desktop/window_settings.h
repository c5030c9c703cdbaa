// What the main window remembers between runs.
#pragma once

#include <QRect>
#include <optional>

namespace vidomir {

struct TWindowPlacement {
    QRect Bounds;
    bool Maximized = false;
};

struct TWindowSettings {
    // None at the first start, and for a window that ends minimised, which keeps what was stored.
    std::optional<TWindowPlacement> Placement;
    bool CutHintClosed = false;
    bool SlidesHintClosed = false;
};

// The placement comes back fitted into the screen.
TWindowSettings LoadWindowSettings(const QRect& screen);
void SaveWindowSettings(const TWindowSettings& settings);

// Stores the values that every later start expects. True when this is the first start.
bool RecordFirstStart();

}  // namespace vidomir
