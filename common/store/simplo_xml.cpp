#include "common/store/simplo_xml.h"

#include "platform/system/files.h"

namespace vidomir {
namespace {

// With fewer children than this, a search is quicker without an index.
constexpr std::size_t kIndexFrom = 64;

struct TToken {
    bool IsTag;
    QString Text;
};

QString Escaped(QString text) {
    return text.replace('<', "&lt;").replace('>', "&gt;");
}

void AddToken(std::vector<TToken>& tokens, bool isTag, QString text) {
    const bool blank = std::ranges::all_of(std::as_const(text), [](QChar c) { return c.unicode() <= ' '; });
    if (!blank && !text.startsWith("?xml"))
        tokens.push_back({isTag, text.replace("&lt;", "<").replace("&gt;", ">")});
}

std::vector<TToken> Tokenize(QStringView rest) {
    constexpr QStringView kCdataStart = u"<![CDATA[";
    constexpr QStringView kCdataEnd = u"]]>";
    std::vector<TToken> tokens;
    QString text;
    // Once the search for an end has failed it would fail again, each time at the cost of the whole text.
    bool cdataCanEnd = true;
    for (qsizetype open = rest.indexOf('<'); open >= 0; open = rest.indexOf('<')) {
        text += rest.first(open);
        rest = rest.sliced(open);
        if (rest.startsWith(kCdataStart, Qt::CaseInsensitive)) {
            const qsizetype end = cdataCanEnd ? rest.indexOf(kCdataEnd, kCdataStart.size()) : -1;
            cdataCanEnd = end >= 0;
            if (cdataCanEnd)
                text += rest.first(end).sliced(kCdataStart.size());
            rest = rest.sliced(cdataCanEnd ? end + kCdataEnd.size() : 2);
            continue;
        }
        AddToken(tokens, false, std::exchange(text, {}));
        const qsizetype close = rest.indexOf('>');
        if (close < 0)
            break;
        AddToken(tokens, true, rest.first(close).sliced(1).toString());
        rest = rest.sliced(close + 1);
    }
    return tokens;
}

bool Closes(const TToken& token, const TElementDocXML& element) {
    return token.IsTag && token.Text.startsWith('/') && QStringView(token.Text).sliced(1) == element.Name();
}

}  // namespace

TElementDocXML* TElementDocXML::AddElement(const QString& elementName) {
    FIndex.reset();
    return FElements.emplace_back(std::make_unique<TElementDocXML>(elementName)).get();
}

std::vector<TElementDocXML*> TElementDocXML::ElementsByName(const QString& elementName) const {
    std::vector<TElementDocXML*> found;
    for (const auto& child : FElements) {
        if (child->FName == elementName)
            found.push_back(child.get());
    }
    return found;
}

TElementDocXML* TElementDocXML::FindElement(const QString& elementName) const {
    if (FElements.size() < kIndexFrom) {
        const auto found = std::ranges::find_if(
            FElements, [&](const auto& child) { return child->FName.compare(elementName, Qt::CaseInsensitive) == 0; });
        return found != FElements.end() ? found->get() : nullptr;
    }
    if (!FIndex) {
        FIndex = std::make_unique<QHash<QString, TElementDocXML*>>();
        // Backwards, so that the first of a name is the one that stays.
        for (auto child = FElements.rbegin(); child != FElements.rend(); ++child)
            FIndex->insert((*child)->FName.toLower(), child->get());
    }
    return FIndex->value(elementName.toLower());
}

bool TElementDocXML::Delete(int index) {
    if (index < 0 || index >= std::ssize(FElements))
        return false;
    FIndex.reset();
    FElements.erase(FElements.begin() + index);
    return true;
}

// Each element is robbed of its children before it is destroyed, so no depth can overflow the stack.
void TElementDocXML::Clear() {
    FIndex.reset();
    TBlockDocXML doomed = std::exchange(FElements, {});
    while (!doomed.empty()) {
        const std::unique_ptr<TElementDocXML> element = std::move(doomed.back());
        doomed.pop_back();
        std::ranges::move(element->FElements, std::back_inserter(doomed));
        element->FElements.clear();
    }
}

TElementDocXML* TSimploXML::Root() const {
    return FDoc.Elements().empty() ? nullptr : FDoc.Elements().front().get();
}

TElementDocXML* TSimploXML::CreateRoot(const QString& rootName) {
    Clear();
    return FDoc.AddElement(rootName);
}

QString TSimploXML::AsString() const {
    if (!Root())
        return {};
    struct TOpenElement {
        const TElementDocXML* Element;
        std::size_t ChildrenWritten;
    };
    std::vector<TOpenElement> path;
    QString text = R"(<?xml version="1.0" encoding="UTF-16"?>)";
    const auto open = [&](const TElementDocXML& element) {
        text += '<' + Escaped(element.Name()) + '>' + Escaped(element.Text());
        path.push_back({&element, 0});
    };
    for (open(*Root()); !path.empty();) {
        auto& [element, written] = path.back();
        if (written < element->Elements().size()) {
            open(*element->Elements()[written++]);
        } else {
            text += "</" + Escaped(element->Name()) + '>';
            path.pop_back();
        }
    }
    return text;
}

bool TSimploXML::LoadFromString(const QString& xmlText) {
    if (xmlText.isEmpty())
        return ReportError();
    Clear();
    std::vector<TElementDocXML*> path;
    for (TToken& token : Tokenize(xmlText)) {
        if (path.empty()) {
            // The document's own name is empty, so a bare "/" closes it before any root.
            if (Closes(token, FDoc))
                break;
            if (token.IsTag)
                path.push_back(FDoc.AddElement(token.Text));
        } else if (Closes(token, *path.back())) {
            path.pop_back();
            if (path.empty())
                break;
        } else if (token.IsTag) {
            path.push_back(path.back()->AddElement(token.Text));
        } else {
            path.back()->SetText(std::move(token.Text));
        }
    }
    return true;
}

bool TSimploXML::SaveAsFile(const QString& fileName) const {
    return TryWriteWholeFile(fileName, AsString().toUtf8());
}

bool TSimploXML::LoadFromFile(const QString& fileName) {
    return LoadFromString(QString::fromUtf8(ReadWholeFile(fileName).value_or(QByteArray())));
}

bool TSimploXML::ReportError() {
    Clear();
    if (OnXMLError)
        OnXMLError(*this);
    return false;
}

}  // namespace vidomir
