// Filters change the pixels of rendered content.
#pragma once

#include "graphics/paint/image.h"

namespace vidomir {

// Before the owner's effects, or after them.
enum class TLvxFilterType { ft_Pre, ft_Post };

// A new filter is disabled.
class TLvxFilter : public TLvxGraphic {
    LVX_CLASS(TLvxFilter, TLvxGraphic);

public:
    LVX_PROPERTY(TLvxFilterType, Types, .Last = TLvxFilterType::ft_Post);

    virtual void Apply(TBitmap32& /*buffer*/, const TFloatRect& /*rect*/) {}

protected:
    void Construct() override;
    void Changed() override;
};

// Keeps the content where a picture is white, or with Inverse where it is black.
class TLvxFilterMask : public TLvxFilter {
    LVX_CLASS(TLvxFilterMask, TLvxFilter);

public:
    TLvxImage& Image() const { return *mImage; }
    LVX_PROPERTY(bool, Inverse);

    void Apply(TBitmap32& buffer, const TFloatRect& rect) override;

protected:
    void Construct() override;

private:
    TLvxImage* mImage = nullptr;
};

}  // namespace vidomir
