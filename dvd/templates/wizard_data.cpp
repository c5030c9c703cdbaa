#include "dvd/templates/wizard_data.h"

#include <QRegularExpression>

#include "common/messages.h"
#include "common/texts.h"
#include "graphics/paint/graphic.h"

namespace vidomir {

QStringList DataLines(const TLvxGraphic& graphic) {
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    QStringList lines = graphic.Data().split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TLayerAction LayerAction(const TLvxGraphic& layer) {
    const QSize numbers = ParseSizeText(DataLines(layer).value(0, "0x1"));
    return {static_cast<TActionCode>(numbers.width()), numbers.height()};
}

void SetLayerAction(TLvxGraphic& layer, TLayerAction action) {
    QStringList lines = DataLines(layer);
    // A title button counts as a title only when it has a second line, though that may be empty.
    lines.resize(std::max<qsizetype>(lines.size(), action.Code == TActionCode::JumpTitle ? 2 : 1));
    lines[0] = FormatSizeText({static_cast<int>(action.Code), action.Title});
    layer.SetData(lines.join("\r\n") + "\r\n");
}

TMenuSettings MenuSettings(const TLvxGraphic& page) {
    const QStringList lines = DataLines(page);
    const qint64 duration = ParseInteger(lines.value(1)).value_or(1);
    return {lines.value(0, messages::kNoMusic), std::in_range<int>(duration) ? static_cast<int>(duration) : 1};
}

void SetMenuSettings(TLvxGraphic& page, const TMenuSettings& settings) {
    page.SetData(settings.MusicFile + "\r\n" + QString::number(settings.DurationIndex));
}

}  // namespace vidomir
