// The gradient of a fill: evenly spaced colour stops and the shape that they are spread over.
#pragma once

#include "graphics/paint/gradient_patterns.h"
#include "graphics/paint/graphic.h"

namespace vidomir {

using TArrayOfColor32 = std::vector<TColor32>;

class TLvxGradientData : public TLvxObject6 {
    LVX_CLASS(TLvxGradientData, TLvxObject6);

public:
    const TArrayOfColor32& Colors() const { return *mColors; }
    // Even an equal list counts as a change, which is how the three below are made known.
    void SetColors(const TArrayOfColor32& colors) { ChangeColors(colors, TArrayOfColor32(*mColors)); }
    // These record nothing and tell nobody. The first two return the new stop's index.
    int AddColor();
    int AddColor(uchar red, uchar green, uchar blue);
    void RemoveColor(int id);

    LVX_PROPERTY(TLvxGradientStyle, Style, .Default = TLvxGradientStyle::gsLinearH,
                 .Last = TLvxGradientStyle::gsButterfly);
    // The stops take up 1 / Shift of the shape.
    LVX_PROPERTY(float, Shift, .Default = 1);
    LVX_PROPERTY(float, Angle);
    LVX_PROPERTY(bool, Reverse);

    // Back to the settings of a new gradient, as one undo step.
    void Empty();
    // Replaces every pixel of the buffer, unless there are fewer than two stops.
    void Draw(TBitmap32& buffer) const;

protected:
    void Changed() override;
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;
    virtual void ChangeColors(const TArrayOfColor32& value, const TArrayOfColor32& oldValue);

    // Through the setters, as one undo step.
    void TakeSettings(const TLvxGradientData& from);

private:
    static inline const TLvxRules<TArrayOfColor32> kColorsRules;
    TLvxProperty<TArrayOfColor32> mColors{*this, StaticClass(), "Colors", kColorsRules};
};

// A gradient whose settings may come from a file, which may in turn name another.
class TLvxGradient : public TLvxGradientData {
    LVX_CLASS(TLvxGradient, TLvxGradientData);

public:
    // Setting it loads the file, or empties the gradient when that fails.
    LVX_PROPERTY_OWN_SLOT(QString, FileName, .Normalize = NameOrEmpty, .Stored = false);

    // An empty name stands for FileName(). A failed load empties the gradient; files in a ring fail.
    bool Load(const QString& fileName, TLvxPacked* pack = nullptr) override;
    bool Save(const QString& fileName, TLvxPacked* pack = nullptr) const override;

protected:
    void LoadNoteProp(const TLvxXmlNote& note, TLvxPacked* pack) override;
    void SaveNoteProp(TLvxXmlNote& note, TLvxPacked* pack) const override;

private:
    static QString NameOrEmpty(QString fileName);

    // How many files, each named by the one before, are being read.
    int mLoadDepth = 0;
};

}  // namespace vidomir
