// graphics_bench: dragging and typing on a 720x408 page with a photo background and ten layers with shadows, in a
// 1280x720 view. Every step includes making the picture that the window would show.

#include <QGuiApplication>
#include <QTemporaryDir>
#include <random>

#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/paint/effects.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/picture_file.h"
#include "step_times.h"

namespace vidomir {
namespace {

constexpr int kSteps = 200;

// Six megapixels, with the grain that makes a photograph slow to decode.
void WritePhoto(const QString& fileName) {
    TBitmap32 photo(3000, 2000);
    std::minstd_rand random;
    for (int y = 0; y < photo.Height(); ++y) {
        for (int x = 0; x < photo.Width(); ++x) {
            const int grain = static_cast<int>(random() % 40);
            photo.SetPixel(x, y, qRgb(x / 15 + grain, y / 10 + grain, 150 + grain));
        }
    }
    if (!WritePicture(fileName, photo.Image()))
        Fail("Cannot write " + fileName);
}

// With the shadow that the editor gives a new layer.
template <typename T>
T& AddLayer(TLvxPage& page, const TFloatRect& location) {
    auto& layer = CreateItem<T>(page);
    layer.SetLocation(location);
    layer.SetHitAlpha(false);
    auto& shadow = *layer.Effects().template FindIs<TLvxEffectShadow>();
    shadow.SetPersent(true);
    shadow.SetOffset({0.05f, 0.05f});
    shadow.SetSmooth(0.04f);
    shadow.SetEnable(true);
    return layer;
}

class TScene {
public:
    TScene() {
        WritePhoto(FPhoto);
        // As under a window, changes are painted when the screen is asked for.
        FView->Canvas = [] {};
        FView->Format().SetSize({720, 408});
        FView->Empty();
        FView->Resize(1280, 720);
        TLvxPage& page = *FView->GetActivePage();
        page.Fill().Picture().SetFileName(FPhoto);
        page.Fill().SetMode(TLvxFillMode::fm_Picture);
        for (float i = 0; i < 5; ++i) {
            Picture = &AddLayer<TLvxLayerPicture>(page, TFloatRect::At({20 + i * 110, 20 + i * 50}, {216, 144}));
            Picture->Image().SetFileName(FPhoto);
            Picture->SetAngle(i * 5);
            Text = &AddLayer<TLvxLayerText>(page, TFloatRect::At({20, 10 + i * 75}, {100, 60}));
            const TLvxBatch batch(*Text, kUpdateContent);
            Text->Text().SetScale({1, 1});
            Text->Text().SetHeight(48);
            Text->Text().SetText("Текст надписи");
        }
    }

    // The photo is out of reach during the drag, so a step that decoded it would lose it from the screen.
    void MeasureDrag(const char* name, TLvxLayerBitmap& layer, int corner) {
        FView->SelectLayer(&layer, false);
        const TFloatPoint start = layer.ViewToScreen(layer.GetCornerPosition(corner));
        const auto moveTo = [&](int step) {
            FView->MouseMove({}, start + TFloatPoint{0.7f, 0.3f} * static_cast<float>(std::min(step, kSteps - step)));
        };
        FView->HitTest(start, htf_Bitmap | htf_Corner);
        FView->MouseDown(Qt::LeftButton, {}, start);
        const int backgroundAndPicture = Sample();

        QFile::rename(FPhoto, FPhoto + ".away");
        Measure(name, kDragLimitMs, moveTo);
        if (Sample() != backgroundAndPicture)
            Fail(QString("A step of \"%1\" read a picture file.").arg(name));
        QFile::rename(FPhoto + ".away", FPhoto);
        FView->MouseUp(Qt::LeftButton, {}, start);
    }

    void MeasureTyping() {
        FView->SelectLayer(Text, false);
        const QString line = "Съешь же ещё этих мягких булок";
        Measure("change a text", kTypingLimitMs, [&](int step) { Text->Text().SetText(line.left(10 + step % 20)); });
    }

    // The front-most of each kind.
    TLvxLayerPicture* Picture = nullptr;
    TLvxLayerText* Text = nullptr;

private:
    // A pixel of the background, and how many picture layers have something to show.
    int Sample() {
        const auto shown = std::ranges::count_if(
            FView->GetActivePage()->Layers().ItemsOf<TLvxLayerPicture>(),
            [](const TLvxLayer* layer) { return layer->BufferHitTest(layer->GetCornerPosition(kCenter)); });
        return qRed(FView->Screen().Pixel(1200, 20)) * 100 + static_cast<int>(shown);
    }

    void Measure(const char* name, double limitMs, const std::function<void(int)>& step) {
        TStepTimes times;
        times.Measure(kSteps, [&](int number) {
            step(number);
            FView->Screen();
        });
        times.Report(name, limitMs);
    }

    const QTemporaryDir FFolder;
    const QString FPhoto = FFolder.filePath("photo.jpg");
    const TLvxPtr<TLvxView> FView = Create<TLvxView>();
};

void Measure() {
    TScene scene;
    scene.MeasureDrag("move a text", *scene.Text, kCenter);
    scene.MeasureDrag("resize a text", *scene.Text, kBottomRight);
    scene.MeasureDrag("move a picture", *scene.Picture, kCenter);
    scene.MeasureDrag("resize a picture", *scene.Picture, kBottomRight);
    scene.MeasureDrag("turn a picture", *scene.Picture, kRotationPoint);
    scene.MeasureTyping();
}

}  // namespace
}  // namespace vidomir

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return vidomir::RunBenchmark(vidomir::Measure);
}
