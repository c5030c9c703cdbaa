// contact_sheet OUTPUT.png: every gradient, effect, stroke style and curve mode, and Cyrillic text, on one page.
// It is for looking at after a change to the drawing code: edges must be smooth and have no dark fringes.

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <iostream>

#include "graphics/layers/layer_curve.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/paint/effects.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/picture_file.h"

namespace vidomir {
namespace {

constexpr int kColumns = 10;
constexpr int kRows = 7;
constexpr TFloatPoint kCell{170, 140};
constexpr TColor32 kOrange = 0xFFF07F1E;
constexpr TColor32 kBlue = 0xFF2F6FE0;

TPolygon32 Star() {
    TContour points;
    for (int i = 0; i < 10; ++i)
        points.push_back(FixedPoint(RotatePoint({0, i % 2 ? -45.0f : -100.0f}, 36.0f * static_cast<float>(i))));
    return {.Contours = {points}};
}

// A soft-edged disc of many colours on transparent black, which is what shows a dark fringe.
QString WriteDisc(const QString& fileName) {
    QImage picture(240, 160, QImage::Format_ARGB32);
    picture.fill(0);
    QConicalGradient colors(120, 80, 0);
    colors.setStops({{0, Qt::yellow}, {0.3, Qt::white}, {0.6, Qt::cyan}, {0.8, Qt::magenta}, {1, Qt::yellow}});
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors);
    painter.drawEllipse(picture.rect());
    painter.end();
    return WritePicture(fileName, picture, {.Alpha = true}) ? fileName : QString();
}

class TSheet {
public:
    TSheet(TLvxPage& page, const QString& picture) : FPage(page), FPicture(picture) {}

    void AddGradients() {
        for (int style = 0; style < kGradientStyleCount; ++style)
            Gradient("Градиент " + QString::number(style)).SetStyle(static_cast<TLvxGradientStyle>(style));
        Gradient("Угол 30").SetAngle(30);
        Gradient("Сдвиг 2").SetShift(2);
        Gradient("Обратный").SetReverse(true);
    }

    void AddPictures() {
        TLvxFill& texture = Shape("Текстура").Fill();
        texture.Texture().SetFileName(FPicture);
        texture.Texture().SetScale(0.15f);
        texture.SetMode(TLvxFillMode::fm_Texture);
        for (const int mode : {0, 1, 2}) {
            TLvxFill& fill = Shape("Рисунок " + QString::number(mode)).Fill();
            fill.Picture().SetFileName(FPicture);
            fill.Picture().SetMode(static_cast<TLvxPictureMode>(mode));
            fill.SetMode(TLvxFillMode::fm_Picture);
        }
        Picture("Слой");
        Picture("Отражён").SetFlipX(true);
        Picture("Повёрнут").SetAngle(20);
        Picture("Полупрозрачен").SetTransparent(0.5f);
        auto& mask = *Shape("Маска").Filters().FindIs<TLvxFilterMask>();
        mask.Image().SetFileName(FPicture);
        mask.SetEnable(true);
    }

    void AddEffects() {
        Effect<TLvxEffectShadow>("Тень", false).SetSmooth(3);
        auto& shadow = Effect<TLvxEffectShadow>("Тень, %", true);
        shadow.SetOffset({0.05f, 0.05f});
        shadow.SetSmooth(0.04f);
        auto& inner = Effect<TLvxEffectShadow>("Внутренняя тень", false);
        inner.SetMode(TLvxEffectShadowMode::esm_Inner);
        inner.SetSmooth(6);
        Effect<TLvxEffectGlow>("Свечение", false).SetSmooth(4);
        Effect<TLvxEffectGlow>("Свечение, %", true).SetSmooth(0.1f);
        Effect<TLvxEffectConture>("Контур", false).SetColor(kBlue);
        Effect<TLvxEffectConture>("Контур, %", true).SetSize(TFloatRect::Uniform(0.05f));
        auto& reflection = Effect<TLvxEffectReflect>("Отражение, %", true);
        reflection.SetOffset(0.02f);
        reflection.SetDepth(0.6f);
        auto& frame = Effect<TLvxEffectFrame>("Рамка", false);
        frame.SetMode(TLvxEffectFrameMode::efm_Segment);
        frame.SetSegmentWidth(5);

        TLvxLayerImage& bled = Picture("Вылет");
        bled.Image().SetCrop({0.2f, 0.2f, 0.8f, 0.8f});
        bled.SetMargin(TFloatRect::Uniform(20));
        bled.Effects().FindIs<TLvxEffectFrame>()->SetEnable(true);
        CreateItem<TLvxEffectBleed>(bled.Effects());
    }

    void AddStrokes() {
        for (const TLvxStrokeStyle style : {TLvxStrokeStyle::ss_Solid, TLvxStrokeStyle::ss_Dash}) {
            for (const int ends : {0, 1, 2}) {
                const QString name = style == TLvxStrokeStyle::ss_Solid ? "Линия " : "Пунктир ";
                TLvxStrokePolygon& stroke = Shape(name + QString::number(ends)).Stroke();
                stroke.SetSolid(kWhite32);
                stroke.SetWidth(5);
                stroke.SetStyle(style);
                stroke.SetDashStyle(static_cast<TLvxStrokeDashStyle>(ends));
                stroke.SetDashLength({2, 2});
                stroke.SetEnable(true);
            }
        }
        for (const int ends : {0, 1, 2, 3}) {
            TLvxFillPolygon& fill = Shape("Утолщение " + QString::number(ends)).Fill();
            fill.SetGrowWidth(9);
            fill.SetJoinStyle(static_cast<TLvxFillJoinStyle>(ends % 3));
            fill.SetEndStyle(static_cast<TLvxFillEndStyle>(ends));
            fill.SetGrowEnable(true);
        }
    }

    void AddCurves() {
        TContour zigzag;
        for (int i = 0; i < 7; ++i)
            zigzag.push_back(FixedPoint(QPointF(i * 10, i % 2 * 10)));
        for (const int mode : {0, 1, 2, 3, 4}) {
            auto& curve = CreateItem<TLvxLayerCurve>(FPage);
            curve.Fill().SetSolid(kBlue);
            curve.Fill().SetWidth(4);
            curve.SetMode(static_cast<TLvxLayerCurveMode>(mode));
            curve.SetPolygon({.Contours = {zigzag}, .Closed = false});
            curve.SetLocation(NextCell("Кривая " + QString::number(mode)));
        }
    }

    void AddTexts() {
        Text("Обычный");
        Text("Белый").Fill().SetSolid(kWhite32);
        Text("Жирный курсив").Text().SetStyle(fsBold | fsItalic);
        Text("Наклон").Text().SetSkew({0.4f, 0.05f});
        Text("Угол текста").Text().SetAngle(4);
        Text("Повёрнут").SetAngle(25);
        Text("Вправо").Text().SetHAlign(TLvxTextHAlign::tah_Right);
        Text("С контуром").Stroke().SetEnable(true);
        Text("С тенью").Effects().FindIs<TLvxEffectShadow>()->SetEnable(true);
        TLvxFill& fill = Text("С градиентом").Fill();
        fill.Gradient().SetColors({kOrange, kBlue});
        fill.SetMode(TLvxFillMode::fm_Gradient);
    }

private:
    TLvxLayerText& PlaceText(const QString& words, float height, TFloatPoint center) {
        auto& layer = CreateItem<TLvxLayerText>(FPage);
        const TLvxBatch batch(layer, kUpdateContent);
        layer.Text().SetScale({1, 1});
        layer.Text().SetHeight(height);
        layer.Text().SetHAlign(TLvxTextHAlign::tah_Center);
        layer.Text().SetVAlign(TLvxTextVAlign::tav_Center);
        layer.Text().SetText(words);
        layer.SetClient(TFloatRect::Around(center, layer.ClientSize()));
        return layer;
    }

    // Writes the caption, and returns the room above it.
    TFloatRect NextCell(const QString& caption) {
        const TFloatPoint corner = FloatPoint(QPoint(FCells % kColumns, FCells / kColumns)) * kCell;
        const TFloatRect cell = TFloatRect::At(corner, kCell);
        ++FCells;
        PlaceText(caption, 14, {cell.Center().X, cell.Bottom - 12});
        return cell.Shrunk({16, 12, 16, 30});
    }

    TLvxLayerPolygon& Shape(const QString& caption) {
        auto& layer = CreateItem<TLvxLayerPolygon>(FPage);
        layer.SetLocation(NextCell(caption));
        layer.Fill().SetSolid(kOrange);
        layer.SetPolygon(Star());
        return layer;
    }

    TLvxGradient& Gradient(const QString& caption) {
        TPolygon32 plate;
        QPainterPath outline;
        outline.addRoundedRect(0, 0, 140, 100, 12, 12);
        plate.AddPath(outline);
        TLvxLayerPolygon& layer = Shape(caption);
        layer.SetPolygon(plate);
        layer.Fill().SetMode(TLvxFillMode::fm_Gradient);
        layer.Fill().Gradient().SetColors({kWhite32, kOrange, 0xFF301860});
        return layer.Fill().Gradient();
    }

    TLvxLayerImage& Picture(const QString& caption) {
        auto& layer = CreateItem<TLvxLayerPicture>(FPage);
        layer.SetLocation(NextCell(caption));
        layer.Image().SetFileName(FPicture);
        return layer;
    }

    template <typename T>
    T& Effect(const QString& caption, bool percent) {
        T& effect = *Shape(caption).Effects().FindIs<T>();
        effect.SetPersent(percent);
        effect.SetEnable(true);
        return effect;
    }

    TLvxLayerText& Text(const QString& caption) {
        return PlaceText("Съешь же\nещё булок", 27, NextCell(caption).Center());
    }

    TLvxPage& FPage;
    QString FPicture;
    int FCells = 0;
};

bool WriteSheet(const QString& fileName) {
    const QTemporaryDir folder;
    const auto view = Create<TLvxView>();
    view->Format().SetSize(kCell * TFloatPoint{kColumns, kRows});
    view->Empty();
    TLvxPage& page = *view->GetActivePage();
    page.Fill().SetSolid(0xFFD5DCE6);

    TSheet sheet(page, WriteDisc(folder.filePath("disc.png")));
    sheet.AddGradients();
    sheet.AddPictures();
    sheet.AddCurves();
    sheet.AddEffects();
    sheet.AddStrokes();
    sheet.AddTexts();

    TBitmap32 picture;
    picture.SetResampler(TResampler::TKernelResampler);
    page.Print(picture);
    return WritePicture(fileName, picture.Image());
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: contact_sheet OUTPUT.png\n";
        return 2;
    }
    if (!vidomir::WriteSheet(QGuiApplication::arguments()[1])) {
        std::cerr << "contact_sheet: cannot write " << argv[1] << '\n';
        return 1;
    }
}
