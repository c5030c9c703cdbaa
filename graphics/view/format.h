// The units, resolution and page size of a document, and its paper.
#pragma once

#include "graphics/paint/graphic.h"

namespace vidomir {

constexpr TFloatPoint kStandardPageSize{800, 600};

class TLvxFormat : public TLvxObject4 {
    LVX_CLASS(TLvxFormat, TLvxObject4);

public:
    LVX_PROPERTY(TLvxUnits, Units, .Last = TLvxUnits::u_Inch);
    LVX_PROPERTY(float, Dpi, .Default = 96);
};

class TLvxFormatPage : public TLvxFormat {
    LVX_CLASS(TLvxFormatPage, TLvxFormat);

public:
    LVX_PROPERTY(QString, FormatName, .Default = "Standart", .StoredDefault = QString(), .Attribute = "Format");
    // The size of a view's format is the size of its pages.
    LVX_PROPERTY_OWN_SLOT(TFloatPoint, Size, .Default = kStandardPageSize, .Range = kExtentRange);
};

// Documents carry these values; nothing draws with them.
class TLvxFormatPrint : public TLvxFormatPage {
    LVX_CLASS(TLvxFormatPrint, TLvxFormatPage);

public:
    LVX_PROPERTY(QString, ProducerName, .Attribute = "Producer");
    LVX_PROPERTY(QString, ModelName, .Attribute = "Model");
    LVX_PROPERTY(TFloatPoint, PaperSize, .Default = {210, 297}, .Range = kExtentRange);
    LVX_PROPERTY(TFloatPoint, GridSize, .Range = {0, 1000});
    LVX_PROPERTY(TFloatRect, Margin, .Default = TFloatRect::Uniform(5), .Range = kExtentRange);
    LVX_PROPERTY(TFloatPoint, Border, .Default = {1, 1}, .Range = kExtentRange);
};

}  // namespace vidomir
