#include "tools/templates/design.h"

#include <QPainter>
#include <QSvgRenderer>
#include <sstream>

#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_text.h"
#include "graphics/paint/effects.h"
#include "graphics/view/page.h"
#include "graphics/view/view.h"
#include "platform/raster/drawing.h"
#include "platform/raster/picture_file.h"
#include "platform/system/errors.h"
#include "platform/system/files.h"

namespace vidomir {
namespace {

// Picture layers have pixels to spare, so that the user can enlarge them.
constexpr int kLayerZoom = 2;

// From the element or, as SVG has it, from the root.
QString Attribute(pugi::xml_node element, const char* name) {
    return element.attribute(name).as_string(element.parent().attribute(name).as_string());
}

float Number(pugi::xml_node element, const char* name, float otherwise = 0) {
    return element.attribute(name).as_float(otherwise);
}

TColor32 Color(const QString& text) {
    if (!QColor::isValidColorName(text))
        Fail("Not a colour: " + text);
    return QColor(text).rgba();
}

bool IsText(pugi::xml_node element) {
    return element.name() == std::string_view("text");
}

bool IsPicture(pugi::xml_node element) {
    return element.name() == std::string_view("g") && element.attribute("id");
}

// What layers of both kinds take from their element. A button's second line of data names it.
void Finish(TLvxLayerBitmap& layer, pugi::xml_node element) {
    if (const QString transform = element.attribute("transform").as_string(); transform.startsWith("rotate(")) {
        const QStringList numbers = transform.sliced(7).chopped(1).split(' ');
        const float angle = numbers.value(0).toFloat();
        const TFloatPoint pivot{numbers.value(1).toFloat(), numbers.value(2).toFloat()};
        const TFloatPoint center = pivot + RotatePoint(layer.Location().Center() - pivot, angle);
        layer.SetLocation(TFloatRect::Around(center, layer.LocationSize()));
        layer.SetAngle(-angle);
    }
    if (const QString action = element.attribute("data-action").as_string(); !action.isEmpty())
        layer.SetData(action + "\r\nФильм");
}

// Switched off, but ready for the editor's check box. The arguments are in pixels.
void PrepareShadow(TLvxLayer& layer, float drop, float blur) {
    const float unit = std::max(layer.LocationWidth(), layer.LocationHeight());
    auto& shadow = *layer.Effects().FindIs<TLvxEffectShadow>();
    shadow.SetPersent(true);
    shadow.SetOffset(TFloatPoint{drop, drop} / unit);
    shadow.SetSmooth(blur / unit);
    shadow.SetTransparent(0.4f);
}

void BuildText(TLvxPage& page, pugi::xml_node element) {
    const float size = Number(element, "font-size", 16);
    const TFontFace face{.Family = Attribute(element, "font-family"),
                         .Bold = Attribute(element, "font-weight") == "bold",
                         .Italic = Attribute(element, "font-style") == "italic"};
    const QString anchor = Attribute(element, "text-anchor");
    const int column = anchor == "middle" ? 1 : anchor == "end" ? 2 : 0;
    QStringList lines;
    for (const pugi::xml_node line : element.children("tspan"))
        lines << line.text().get();
    if (lines.isEmpty())
        lines << element.text().get();
    const TFloatRect cell = FloatRect(OutlineOfLine(face, lines.front()).Bounds);

    auto& layer = CreateItem<TLvxLayerText>(page);
    const TLvxBatch batch(layer, kUpdateContent);
    TLvxText& text = layer.Text();
    text.SetFont(face.Family);
    text.SetStyle(TFontStyles().setFlag(fsBold, face.Bold).setFlag(fsItalic, face.Italic));
    text.SetHeight(size);
    text.SetScale({1, 1});
    text.SetHAlign(static_cast<TLvxTextHAlign>(column));
    text.SetText(lines.join("\r\n"));
    if (lines.size() > 1) {
        const float pitch = Number(element.last_child(), "dy") / size;
        text.SetLineOffset(TLvxText::kSolidLineOffset + pitch - cell.Bottom - 1);
        // A heading that gains or loses a line stays close to what stands under it.
        text.SetVAlign(element.attribute("data-list") ? TLvxTextVAlign::tav_Top : TLvxTextVAlign::tav_Bottom);
    }
    const TFloatPoint block = text.CallSize(true);
    const TFloatPoint corner{Number(element, "x") - block.X * column / 2, Number(element, "y") + cell.Top * size};
    layer.SetClient(TFloatRect::At(FloatPoint(MakeSize(corner)), block));

    const TColor32 color = Color(Attribute(element, "fill"));
    layer.Fill().SetSolid(color);
    layer.Stroke().SetSolid(qGray(color) > 128 ? 0xFF20242C : kWhite32);
    layer.Stroke().SetWidth(size / 40);
    PrepareShadow(layer, size / 24, size / 14);
    Finish(layer, element);
}

}  // namespace

TTemplateDesign::TTemplateDesign(const QString& sourceFile, const QString& pictureFolder)
    : FPictureFolder(pictureFolder) {
    const QByteArray bytes = ReadWholeFile(sourceFile).value_or(QByteArray());
    if (const pugi::xml_parse_result result = FSource.load_buffer(bytes.data(), bytes.size()); !result)
        Fail(sourceFile + ": " + result.description());
}

QByteArray TTemplateDesign::Excerpt(const std::vector<pugi::xml_node>& elements) const {
    pugi::xml_document drawing;
    pugi::xml_node root = drawing.append_child("svg");
    for (const pugi::xml_attribute attribute : FSource.document_element().attributes())
        root.append_copy(attribute);
    root.append_copy(FSource.document_element().child("defs"));
    for (const pugi::xml_node element : elements) {
        pugi::xml_node copy = root.append_copy(element);
        // The layer is turned instead.
        if (IsPicture(element))
            copy.remove_attribute("transform");
    }
    std::ostringstream text;
    drawing.save(text);
    return QByteArray::fromStdString(text.str());
}

QString TTemplateDesign::WritePart(const QByteArray& drawing, const QRect& area, int zoom, const QString& name) const {
    QSvgRenderer renderer(drawing);
    renderer.setViewBox(area);
    QImage picture(area.size() * zoom, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();

    const QString fileName = FPictureFolder + name + ".png";
    if (!renderer.isValid() || !WritePicture(fileName, picture, {.Alpha = true}))
        Fail("Cannot make " + fileName);
    return fileName;
}

void TTemplateDesign::BuildBackground(TLvxPage& page, int overscan) const {
    const pugi::xml_node root = FSource.document_element();
    const QStringList colors = Attribute(root, "data-colors").split(' ');
    TLvxFill& fill = page.Fill();
    const TLvxBatch batch(fill, kUpdateContent);
    fill.SetSolid(Color(colors.value(0)));
    fill.Gradient().SetColors({Color(colors.value(1)), Color(colors.value(2))});
    fill.Gradient().SetStyle(static_cast<TLvxGradientStyle>(root.attribute("data-gradient").as_int()));
    // It covers the page, so the overscan shows only when a border makes the page taller.
    fill.Picture().SetMode(TLvxPictureMode::pm_Fit);

    std::vector<pugi::xml_node> scenery;
    std::ranges::copy_if(root.children(), std::back_inserter(scenery), [&](pugi::xml_node element) {
        return !IsText(element) && !IsPicture(element) && element != root.child("defs");
    });
    fill.SetMode(scenery.empty() ? TLvxFillMode::fm_Gradient : TLvxFillMode::fm_Picture);
    if (!scenery.empty()) {
        const QRect area = MakeRect(page.Location()).adjusted(0, -overscan, 0, overscan);
        fill.Picture().SetFileName(WritePart(Excerpt(scenery), area, 1, "background"));
    }
}

void TTemplateDesign::BuildPicture(TLvxPage& page, pugi::xml_node group) const {
    const QString id = group.attribute("id").as_string();
    const QByteArray drawing = Excerpt({group});
    const QRect area = QSvgRenderer(drawing).boundsOnElement(id).toAlignedRect();

    auto& layer = CreateItem<TLvxLayerPicture>(page);
    const TLvxBatch batch(layer, kUpdateContent);
    layer.SetLocation(FloatRect(area));
    layer.Image().SetFileName(WritePart(drawing, area, kLayerZoom, id));
    PrepareShadow(layer, 4, 10);
    auto& outline = *layer.Effects().FindIs<TLvxEffectConture>();
    outline.SetPersent(true);
    outline.SetSize(TFloatRect::Uniform(0.02f));
    Finish(layer, group);
}

void TTemplateDesign::Build(TLvxView& view, int overscan) const {
    const pugi::xml_node root = FSource.document_element();
    const TLvxBatch batch(view, kUpdateGeometry);
    view.Format().SetSize({Number(root, "width"), Number(root, "height")});
    view.Empty();
    TLvxPage& page = *view.GetActivePage();
    page.SetBorder({});
    BuildBackground(page, overscan);
    for (const pugi::xml_node element : root.children()) {
        if (IsText(element))
            BuildText(page, element);
        else if (IsPicture(element))
            BuildPicture(page, element);
    }
}

}  // namespace vidomir
