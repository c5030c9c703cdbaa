#include "graphics/storage/xml.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

#include "common/texts.h"

namespace vidomir {

float StrToFloatAny(const QString& text, float defaultValue) {
    const std::optional<double> number = ParseFloat(text);
    return number && std::abs(*number) <= std::numeric_limits<float>::max() ? static_cast<float>(*number)
                                                                            : defaultValue;
}

std::optional<qint64> ParseIntegerLiteral(const QString& text) {
    const QString literal = text.trimmed();
    if (!literal.startsWith('$'))
        return ParseInteger(literal);
    bool parsed = false;
    const quint64 value = literal.mid(1).toULongLong(&parsed, 16);
    return parsed ? std::optional<qint64>(value) : std::nullopt;
}

QString ColorLiteral(QRgb color) {
    return QString::asprintf("$%08X", color);
}

QString TLvxXmlNote::Name() const {
    return QString::fromUtf8(pugi::xml_node(mNode).name());
}

void TLvxXmlNote::SetName(const QString& name) {
    pugi::xml_node(mNode).set_name(qUtf8Printable(name));
}

QString TLvxXmlNote::Text() const {
    return QString::fromUtf8(pugi::xml_node(mNode).text().get());
}

void TLvxXmlNote::SetText(const QString& text) {
    if (!text.isEmpty() || !Text().isEmpty())
        pugi::xml_node(mNode).text().set(qUtf8Printable(text));
}

TLvxXmlNote TLvxXmlNote::CreateNote(const QString& name) {
    return TLvxXmlNote(pugi::xml_node(mNode).append_child(qUtf8Printable(name)).internal_object());
}

std::optional<TLvxXmlNote> TLvxXmlNote::FindNote(const QString& name) const {
    if (const pugi::xml_node child = pugi::xml_node(mNode).child(qUtf8Printable(name)))
        return TLvxXmlNote(child.internal_object());
    return std::nullopt;
}

std::vector<TLvxXmlNote> TLvxXmlNote::Notes() const {
    std::vector<TLvxXmlNote> notes;
    for (const pugi::xml_node child : pugi::xml_node(mNode).children()) {
        if (child.type() == pugi::node_element)
            notes.push_back(TLvxXmlNote(child.internal_object()));
    }
    return notes;
}

std::optional<QString> TLvxXmlNote::Attribute(const QString& name) const {
    if (const pugi::xml_attribute attribute = pugi::xml_node(mNode).attribute(qUtf8Printable(name)))
        return QString::fromUtf8(attribute.value());
    return std::nullopt;
}

void TLvxXmlNote::SetAttribute(const QString& name, const QString& text) {
    pugi::xml_node node(mNode);
    node.remove_attribute(qUtf8Printable(name));
    node.append_attribute(qUtf8Printable(name)).set_value(qUtf8Printable(text));
}

bool TLvxXmlNote::Decode(const QString& text, bool defaultValue) {
    if (const std::optional<qint64> number = ParseIntegerLiteral(text))
        return *number != 0;
    if (text.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    return defaultValue && text.compare("False", Qt::CaseInsensitive) != 0;
}

int TLvxXmlNote::Decode(const QString& text, int defaultValue) {
    const std::optional<qint64> number = ParseIntegerLiteral(text);
    // Eight hexadecimal digits stand for the 32 bits, so "$FFFFFFFF" is -1.
    const qint64 largest = text.contains('$') ? UINT_MAX : INT_MAX;
    return number && *number >= INT_MIN && *number <= largest ? static_cast<int>(*number) : defaultValue;
}

QRgb TLvxXmlNote::Decode(const QString& text, QRgb defaultValue) {
    return static_cast<QRgb>(ParseIntegerLiteral(text).value_or(defaultValue));
}

QString FloatLiteral(float value) {
    std::array<char, 32> digits{};
    std::to_chars(digits.data(), &digits.back(), value, std::chars_format::general);
    QString text = QString::fromLatin1(digits.data());
    return QLocale().decimalPoint() == "," ? text.replace('.', ',') : text;
}

TLvxXml::TLvxXml() : mDocument(std::make_unique<pugi::xml_document>()) {
    mDocument->append_child(pugi::node_element);
}

TLvxXml::~TLvxXml() = default;

bool TLvxXml::Parse(const QByteArray& bytes) {
    // Texts of several lines are attributes, and other writers leave their line breaks unescaped. A text made
    // only of blanks is kept where it is an element's only content; the indentation between elements is not.
    constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;
    if (mDocument->load_buffer(bytes.constData(), bytes.size(), kOptions))
        return true;
    mDocument->reset();
    return false;
}

QByteArray TLvxXml::Bytes() const {
    std::ostringstream text;
    text << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    mDocument->print(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(text.str());
}

std::optional<TLvxXmlNote> TLvxXml::Root() const {
    if (const pugi::xml_node root = mDocument->document_element())
        return TLvxXmlNote(root.internal_object());
    return std::nullopt;
}

}  // namespace vidomir
