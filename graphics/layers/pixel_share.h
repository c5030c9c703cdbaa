// The memory that the bitmaps of all layers share, so that no document can exhaust it with many large ones.
#pragma once

#include <QtGlobal>

namespace vidomir {

// A claim on that memory, which ends with the object. Like all of the framework it belongs to the GUI thread.
class TPixelShare {
public:
    // 512 MB.
    static constexpr qint64 kBudget = 128 << 20;

    TPixelShare() = default;
    ~TPixelShare() { Resize(0); }
    TPixelShare(const TPixelShare&) = delete;
    TPixelShare& operator=(const TPixelShare&) = delete;

    bool Held() const { return mPixels > 0; }
    // False, with nothing held, when the others have not left that many pixels.
    bool Resize(qint64 pixels) {
        const qint64 others = mAllPixels - mPixels;
        const bool granted = others + pixels <= kBudget;
        mPixels = granted ? pixels : 0;
        mAllPixels = others + mPixels;
        return granted;
    }

private:
    static inline qint64 mAllPixels = 0;
    qint64 mPixels = 0;
};

}  // namespace vidomir
