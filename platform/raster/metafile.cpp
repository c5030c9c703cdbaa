#include "platform/raster/metafile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/processes.h"

namespace vidomir {
namespace {

constexpr int kMaxSide = 8192;
constexpr int kConversionLimitMs = 10'000;
// Drawings of clip art take some megabytes, with the pictures inside them.
constexpr qint64 kMaxMetafileBytes = 256 << 20;
constexpr qint64 kMaxSvgBytes = 512 << 20;

enum class TConverter { Wmf, Emf };

// libwmf and libemf2svg trust their input, so they run as programs of their own: a damaged drawing can
// crash or hang them without taking the editor along.
QByteArray ConvertToSvg(const QString& fileName, TConverter converterKind) {
    if (QFileInfo(fileName).size() > kMaxMetafileBytes)
        return {};
    const QTemporaryDir folder(TempFolder() + "metafile-XXXXXX");
    if (!folder.isValid())
        return {};
    const QString input = QFileInfo(fileName).absoluteFilePath();
    const QString output = folder.filePath("drawing.svg");

    QProcess converter;
    converter.setWorkingDirectory(folder.path());
    converter.setStandardOutputFile(QProcess::nullDevice());
    converter.setStandardErrorFile(QProcess::nullDevice());
    EndWithThisProgram(converter);
    if (converterKind == TConverter::Wmf)
        converter.start("wmf2svg", {"--inline", "-o", output, input});
    else
        converter.start("emf2svg-conv", {"--emfplus", "-i", input, "-o", output});
    if (!converter.waitForFinished(kConversionLimitMs)) {
        converter.kill();
        converter.waitForFinished();
        return {};
    }
    const bool converted = converter.exitStatus() == QProcess::NormalExit && converter.exitCode() == 0;
    return converted ? ReadWholeFile(output, kMaxSvgBytes).value_or(QByteArray()) : QByteArray();
}

QByteArray EscapedText(QByteArray text) {
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// Neither converter escapes the metafile's texts: libwmf writes them as they are, libemf2svg inside CDATA
// sections, which a "]]>" in the text ends. Each writes a text element in a form of its own, so the text is
// found by that form and escaped. A text that imitates the form's end is not found whole; what it then
// makes of the rest is markup like any other, which the cleaning below limits to the drawing itself.
QByteArray EscapeTexts(const QByteArray& svg, TConverter converter) {
    static const QRegularExpression wmfText(R"((<text [^>]*\n\t>)(.*?)(</text>\n))",
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression emfText(R"((<text [^>]*>)<!\[CDATA\[(.*?)\]\](></text>\n))",
                                            QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromUtf8(svg);
    QString escaped;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : (converter == TConverter::Wmf ? wmfText : emfText).globalMatch(text)) {
        escaped += QStringView(text).sliced(done, match.capturedStart() - done);
        escaped += match.captured(1) + QString::fromUtf8(EscapedText(match.captured(2).toUtf8())) + match.captured(3);
        done = match.capturedEnd();
    }
    escaped += QStringView(text).sliced(done);
    return escaped.toUtf8();
}

QStringView LocalName(QStringView qualifiedName) {
    const qsizetype colon = qualifiedName.indexOf(':');
    return colon < 0 ? qualifiedName : qualifiedName.sliced(colon + 1);
}

// What a drawing is made of. Anything else, scripts and foreign content among them, is left out whole.
bool IsDrawingElement(QStringView name) {
    static const QStringList kElements{"svg",      "g",        "defs",  "desc",           "title",          "symbol",
                                       "use",      "switch",   "rect",  "circle",         "ellipse",        "line",
                                       "polyline", "polygon",  "path",  "image",          "text",           "tspan",
                                       "textPath", "clipPath", "mask",  "linearGradient", "radialGradient", "stop",
                                       "marker",   "pattern",  "style", "metadata"};
    return kElements.contains(name);
}

// Only a part of the drawing itself, or a picture carried inside it.
bool IsOwnReference(QStringView value, QStringView element) {
    const QStringView trimmed = value.trimmed();
    return trimmed.startsWith('#') || (element == u"image" && trimmed.startsWith(u"data:image/", Qt::CaseInsensitive));
}

// Every url() of a style or paint names a part of the drawing.
bool HasOnlyOwnUrls(QStringView value) {
    static const QRegularExpression url(R"(url\s*\(\s*['"]?\s*([^'"\s)]?))", QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& match : url.globalMatch(value)) {
        if (match.captured(1) != "#")
            return false;
    }
    return !value.contains(u"@import", Qt::CaseInsensitive);
}

// The same drawing, written anew from what was understood of it, without a document type, entities,
// processing instructions, or any reference to a file or address outside it: Qt Svg would load those.
// Empty when it is no well-formed document.
QByteArray CleanSvg(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QByteArray clean;
    QXmlStreamWriter writer(&clean);
    writer.writeStartDocument();
    int skipped = 0;
    bool root = true;
    QString element;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                element = LocalName(reader.qualifiedName()).toString();
                if (skipped > 0 || !IsDrawingElement(element) || (root && element != u"svg")) {
                    ++skipped;
                    break;
                }
                QXmlStreamAttributes kept;
                bool refused = false;
                for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                    const bool reference = LocalName(attribute.qualifiedName()) == u"href";
                    if (reference ? IsOwnReference(attribute.value(), element) : HasOnlyOwnUrls(attribute.value()))
                        kept.append(attribute);
                    else
                        refused = refused || reference;
                }
                // A picture or copy without its source would draw nothing anyway.
                if (refused && (element == u"image" || element == u"use")) {
                    ++skipped;
                    break;
                }
                writer.writeStartElement(reader.qualifiedName().toString());
                if (root) {
                    // libwmf names the namespaces that it uses in no declaration.
                    if (!kept.hasAttribute("xmlns"))
                        writer.writeAttribute("xmlns", "http://www.w3.org/2000/svg");
                    if (!kept.hasAttribute("xmlns:xlink"))
                        writer.writeAttribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
                }
                writer.writeAttributes(kept);
                root = false;
                break;
            }
            case QXmlStreamReader::EndElement:
                if (skipped > 0)
                    --skipped;
                else
                    writer.writeEndElement();
                break;
            case QXmlStreamReader::Characters:
                if (skipped == 0 && (element != u"style" || HasOnlyOwnUrls(reader.text())))
                    writer.writeCharacters(reader.text().toString());
                break;
            default: break;
        }
    }
    if (reader.hasError() || root)
        return {};
    writer.writeEndDocument();
    return clean;
}

// The drawing as an SVG that draws only what the metafile holds; empty when it cannot be read.
QByteArray MetafileSvg(const QString& fileName) {
    const TConverter converter = ExtensionOf(fileName).toLower() == ".wmf" ? TConverter::Wmf : TConverter::Emf;
    const QByteArray svg = ConvertToSvg(fileName, converter);
    return svg.isEmpty() ? svg : CleanSvg(EscapeTexts(svg, converter));
}

}  // namespace

bool IsMetafile(const QString& fileName) {
    const QString extension = ExtensionOf(fileName).toLower();
    return extension == ".wmf" || extension == ".emf";
}

QSize MetafileSize(const QString& fileName) {
    QSvgRenderer drawing;
    const QByteArray svg = MetafileSvg(fileName);
    return !svg.isEmpty() && drawing.load(svg) ? drawing.defaultSize().expandedTo({0, 0}) : QSize();
}

QImage RenderMetafile(const QString& fileName, QSize wanted) {
    // Its texts need the fonts, which only a QGuiApplication has; a program without one gets no picture
    // rather than an end.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QByteArray svg = MetafileSvg(fileName);
    QSvgRenderer drawing;
    if (svg.isEmpty() || !drawing.load(svg) || drawing.defaultSize().isEmpty())
        return {};

    QSizeF size = drawing.defaultSize();
    if (wanted.width() > 0 || wanted.height() > 0)
        size *= wanted.width() >= wanted.height() ? wanted.width() / size.width() : wanted.height() / size.height();
    if (std::max(size.width(), size.height()) > kMaxSide)
        size.scale(kMaxSide, kMaxSide, Qt::KeepAspectRatio);

    QImage picture(size.toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    QPainter painter(&picture);
    drawing.render(&painter);
    return picture;
}

}  // namespace vidomir
