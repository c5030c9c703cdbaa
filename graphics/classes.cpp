// The framework's classes. They are listed, not self-registered, so that the linker can drop none of them.

#include "graphics/layers/layer_curve.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/model/object_ex.h"
#include "graphics/model/registry.h"
#include "graphics/paint/effects.h"
#include "graphics/storage/ini.h"
#include "graphics/storage/packed.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"

namespace vidomir {
namespace {

template <typename... T>
void Append(std::vector<const TLvxClass*>& classes) {
    (classes.push_back(&T::StaticClass()), ...);
}

std::vector<const TLvxClass*> FrameworkClasses() {
    std::vector<const TLvxClass*> classes;
    Append<TLvxObject, TLvxObjectList, TLvxObject2, TLvxObject3, TLvxObjectList2>(classes);
    Append<TLvxGraphic, TLvxGraphicList, TLvxGraphic1, TLvxGraphic2, TLvxGraphic3>(classes);
    Append<TLvxImageParam, TLvxImage, TLvxTexture, TLvxPicture, TLvxFilter, TLvxFilterMask>(classes);
    Append<TLvxEffect, TLvxEffectConture, TLvxEffectFrame, TLvxEffectShadow, TLvxEffectGlow, TLvxEffectReflect,
           TLvxEffectBleed>(classes);
    Append<TLvxPageCollection, TLvxLayerCollection, TLvxEffectCollection, TLvxFilterCollection>(classes);
    Append<TLvxText, TLvxGradientData, TLvxGradient, TLvxFill, TLvxFillPolygon, TLvxStrokePolygon>(classes);
    Append<TLvxLayer, TLvxLayerBitmap, TLvxLayerImage, TLvxLayerLogo, TLvxLayerPicture, TLvxLayerClipart,
           TLvxLayerPolygon, TLvxLayerText, TLvxLayerCurve>(classes);
    Append<TLvxFormat, TLvxFormatPage, TLvxFormatPrint, TLvxView, TLvxViewCorner>(classes);
    Append<TLvxGridRect, TLvxGridAngle, TLvxPage>(classes);
    Append<TLvxPacked, TLvxPackedBlock, TLvxPackedBlockFile>(classes);
    Append<TLvxIniKey, TLvxIniSection, TLvxIni, TLvxLang>(classes);
    return classes;
}

}  // namespace

std::vector<const TLvxClass*>& ObjectClasses() {
    static std::vector<const TLvxClass*> classes = FrameworkClasses();
    return classes;
}

}  // namespace vidomir
