#include "app/notices/news.h"

#include <QBuffer>
#include <QImageReader>

#include "common/texts.h"

namespace vidomir {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kMaxTextBytes = 64 << 10;
constexpr qint64 kMaxPictureBytes = 4 << 20;
constexpr int kMaxPictureSide = 4096;
const QString kBodyBegin = u">> BEGIN_NEWS_BLOCK"_s;
const QString kBodyEnd = u">> END_NEWS_BLOCK"_s;

QImage DecodePicture(QByteArray bytes) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Only the plain raster formats: an SVG picture could name local files.
    const bool plain = QByteArrayList{"png", "jpeg", "gif", "bmp"}.contains(reader.format());
    return plain && std::max(reader.size().width(), reader.size().height()) <= kMaxPictureSide ? reader.read()
                                                                                               : QImage();
}

// The value of the first "name=value" line with that name, ignoring its case.
QString ValueOf(const QStringList& lines, const QString& name) {
    const QString prefix = name + u'=';
    for (const QString& line : lines) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    }
    return {};
}

int NumberOf(const QStringList& lines, const QString& name, int defaultValue) {
    const std::optional<qint64> number = ParseInteger(ValueOf(lines, name));
    return number && std::in_range<int>(*number) ? static_cast<int>(*number) : defaultValue;
}

QString BodyOf(const QString& text) {
    const qsizetype begin = text.indexOf(kBodyBegin);
    const qsizetype end = text.indexOf(kBodyEnd);
    if (begin < 0 || end < begin)
        return {};
    return text.left(end).mid(begin + kBodyBegin.size()).trimmed();
}

bool IgnoresThisProgram(const QStringList& lines) {
    for (int number = 1;; ++number) {
        const QString entry = ValueOf(lines, u"IgnoreApp%1"_s.arg(number));
        if (entry.isEmpty())
            return false;
        if (entry.section(u',', 0, 0).compare(messages::kProductNameEnglish, Qt::CaseInsensitive) == 0)
            return true;
    }
}

}  // namespace

TNewsFiles FetchNews(const TNoticeSources& sources, std::stop_token stop) {
    const QByteArray mark = "\xFF\xFE";
    const QByteArray body = Download(sources.NewsText, kMaxTextBytes, sources.TimeLimit, stop).value_or(QByteArray());
    TNewsFiles news{DecodeUtf16Body(body.startsWith(mark) ? body : mark + body)};
    if (news.Text.isEmpty())
        return news;
    if (const auto picture = Download(sources.NewsPicture, kMaxPictureBytes, sources.TimeLimit, stop))
        news.Picture = DecodePicture(*picture);
    return news;
}

std::optional<TNewsItem> ParseNews(const QString& text, int lastShownId) {
    const QStringList lines = SplitLines(text);
    const TNewsItem item{.Id = NumberOf(lines, u"NewsID"_s, lastShownId),
                         .Title = ValueOf(lines, u"Title"_s),
                         .ButtonCaption = ValueOf(lines, u"ButtonCaption"_s),
                         .Body = BodyOf(lines.join(u'\n')),
                         .ExtraSize = {NumberOf(lines, u"FormAddW"_s, 0), NumberOf(lines, u"FormAddH"_s, 0)}};
    const bool complete = !item.Title.isEmpty() && !item.ButtonCaption.isEmpty() && !item.Body.isEmpty();
    if (ValueOf(lines, u"Active"_s) != u"1" || item.Id <= lastShownId || !complete || IgnoresThisProgram(lines))
        return std::nullopt;
    return item;
}

QString NewsPage(int id) {
    QString page = messages::kNewsPage;
    return page.replace(u"[id]"_s, QString::number(id)).replace(u"[soft]"_s, messages::kProductNameEnglish.toLower());
}

}  // namespace vidomir
