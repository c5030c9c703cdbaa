// The source of a shipped template: an SVG drawing, which any browser shows as the template will look.
//
// Of the elements directly under the root,
//   - each <text> becomes a text layer, with its <tspan> children as the lines;
//   - each <g> that has an id becomes a picture layer;
//   - everything else becomes the page's background picture.
// Layers may have transform="rotate(angle x y)" and data-action="<code>x<title>", which makes a menu button.
// The root's data-colors gives the page's solid colour and the two ends of its gradient, and data-gradient the
// gradient's style. Without a background picture, that gradient is the background.
#pragma once

#include <QImage>

#include <pugixml.hpp>

namespace vidomir {

class TLvxPage;
class TLvxView;

class TTemplateDesign {
public:
    // The pictures are written into the folder. Throws for a source that cannot be read.
    TTemplateDesign(const QString& sourceFile, const QString& pictureFolder);

    // Makes the view one page. The background reaches `overscan` units beyond its top and bottom.
    void Build(TLvxView& view, int overscan) const;

private:
    // The definitions and those elements as a drawing of their own.
    QByteArray Excerpt(const std::vector<pugi::xml_node>& elements) const;
    QString WritePart(const QByteArray& drawing, const QRect& area, int zoom, const QString& name) const;

    void BuildBackground(TLvxPage& page, int overscan) const;
    void BuildPicture(TLvxPage& page, pugi::xml_node group) const;

    pugi::xml_document FSource;
    QString FPictureFolder;
};

}  // namespace vidomir
