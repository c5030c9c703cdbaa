// A minimal XML document: named elements with text, no attributes.
#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vidomir {

class TElementDocXML {
public:
    using TBlockDocXML = std::vector<std::unique_ptr<TElementDocXML>>;

    explicit TElementDocXML(QString name = {}) : FName(std::move(name)) {}
    ~TElementDocXML() { Clear(); }

    const QString& Name() const { return FName; }
    const QString& Text() const { return FText; }
    void SetText(QString text) { FText = std::move(text); }
    const TBlockDocXML& Elements() const { return FElements; }

    TElementDocXML* AddElement(const QString& elementName);
    // Case-sensitive.
    std::vector<TElementDocXML*> ElementsByName(const QString& elementName) const;
    // The first child of that name, ignoring case. Takes constant time however many children there are.
    TElementDocXML* FindElement(const QString& elementName) const;
    bool Delete(int index);
    void Clear();

private:
    QString FText;
    QString FName;
    TBlockDocXML FElements;
    // By lower-cased name; built by the first search among many children.
    mutable std::unique_ptr<QHash<QString, TElementDocXML*>> FIndex;
};

class TSimploXML {
public:
    // The first top-level element, or null.
    TElementDocXML* Root() const;
    TElementDocXML* CreateRoot(const QString& rootName);
    void Clear() { FDoc.Clear(); }

    QString AsString() const;
    // Fails only for an empty text: of a malformed one, whatever can be read is kept.
    bool LoadFromString(const QString& xmlText);
    bool SaveAsFile(const QString& fileName) const;
    bool LoadFromFile(const QString& fileName);

    std::function<void(TSimploXML&)> OnXMLError;

private:
    bool ReportError();

    TElementDocXML FDoc;
};

}  // namespace vidomir
