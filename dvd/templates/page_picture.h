// A page as a picture: a slide, the frame of a DVD menu, or a template's preview.
#pragma once

#include <optional>

#include "platform/raster/bitmap32.h"

namespace vidomir {

class TLvxPage;

// A page on a 4:3 screen is extended to this height by a border above and below it.
constexpr int kNarrowPageHeight = 540;

struct TDvdFrame {
    bool Ntsc = false;
    // 4:3 instead of 16:9.
    bool Narrow = false;

    QSize Size() const { return {720, Ntsc ? 480 : 576}; }
};

// All of these draw at the best quality, whatever the display shows, and leave the page without a border.

// At the page's own size, with its alpha.
TBitmap32 RenderPage(TLvxPage& page);
// Stretched to the size of the frame.
TBitmap32 RenderPage(TLvxPage& page, const TDvdFrame& frame);
// The frame or, without one, a thumbnail that fits 320 pixels, in the format that the extension names. Creates
// missing folders. False without a page.
bool SavePageAsImage(TLvxPage* page, const std::optional<TDvdFrame>& frame, const QString& fileName);

}  // namespace vidomir
