// XML documents with typed attributes.
#pragma once

#include <QRgb>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/model/components.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace vidomir {

template <typename T>
concept AttributeType = std::same_as<T, QString> || std::same_as<T, bool> || std::same_as<T, int> ||
    std::same_as<T, QRgb> || std::same_as<T, float> || std::is_enum_v<T> || Compound<T>;

// A point or a comma may separate the decimals. What is no finite number gives the default.
float StrToFloatAny(const QString& text, float defaultValue);
// The shortest form that reads back as the same number, with the system's decimal separator.
QString FloatLiteral(float value);
// Decimal, or "$" and hexadecimal digits.
std::optional<qint64> ParseIntegerLiteral(const QString& text);
// "$AARRGGBB".
QString ColorLiteral(QRgb color);

// An element of a document; a handle that is valid while the document lives.
class TLvxXmlNote {
public:
    QString Name() const;
    void SetName(const QString& name);
    QString Text() const;
    void SetText(const QString& text);

    TLvxXmlNote CreateNote(const QString& name);
    std::optional<TLvxXmlNote> FindNote(const QString& name) const;
    std::vector<TLvxXmlNote> Notes() const;

    // The default stands for an attribute that is missing or does not parse.
    template <AttributeType T>
    T GetProperty(const QString& name, const T& defaultValue) const {
        if constexpr (Compound<T>)
            return MapComponents(defaultValue, [&](auto part) { return GetProperty(name + part.Suffix, part.Value); });
        else if constexpr (std::is_enum_v<T>)
            return static_cast<T>(GetProperty(name, static_cast<int>(defaultValue)));
        else if (const std::optional<QString> text = Attribute(name))
            return Decode(*text, defaultValue);
        else
            return defaultValue;
    }

    // A value that equals the default leaves no attribute.
    template <AttributeType T>
    void SetProperty(const QString& name, const T& value, const T& defaultValue) {
        if constexpr (Compound<T>) {
            const auto parts = Components(value);
            const auto defaults = Components(defaultValue);
            for (size_t i = 0; i < parts.size(); ++i)
                SetProperty(name + parts[i].Suffix, parts[i].Value, defaults[i].Value);
        } else if constexpr (std::is_enum_v<T>) {
            SetProperty(name, static_cast<int>(value), static_cast<int>(defaultValue));
        } else if (value != defaultValue) {
            SetAttribute(name, Encode(value));
        }
    }

private:
    friend class TLvxXml;

    explicit TLvxXmlNote(pugi::xml_node_struct* node) : mNode(node) {}

    std::optional<QString> Attribute(const QString& name) const;
    void SetAttribute(const QString& name, const QString& text);

    static QString Decode(const QString& text, const QString&) { return text; }
    static bool Decode(const QString& text, bool defaultValue);
    static int Decode(const QString& text, int defaultValue);
    static QRgb Decode(const QString& text, QRgb defaultValue);
    static float Decode(const QString& text, float defaultValue) { return StrToFloatAny(text, defaultValue); }

    static QString Encode(const QString& value) { return value; }
    static QString Encode(bool value) { return value ? "-1" : "0"; }
    static QString Encode(int value) { return QString::number(value); }
    static QString Encode(QRgb value) { return ColorLiteral(value); }
    static QString Encode(float value) { return FloatLiteral(value); }

    pugi::xml_node_struct* mNode;
};

class TLvxXml {
public:
    // A document with a root element that has no name yet.
    TLvxXml();
    ~TLvxXml();

    // Detects the encoding. After False the document has no root.
    bool Parse(const QByteArray& bytes);
    // UTF-8 with a byte-order mark and a declaration.
    QByteArray Bytes() const;

    std::optional<TLvxXmlNote> Root() const;

private:
    std::unique_ptr<pugi::xml_document> mDocument;
};

}  // namespace vidomir
