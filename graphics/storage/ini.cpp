#include "graphics/storage/ini.h"

#include <QTextStream>

#include "platform/system/files.h"

namespace vidomir {
namespace {

template <typename T>
T* FindByName(const TLvxObjectList& list, const QString& name) {
    const std::vector<T*> items = list.ItemsOf<T>();
    const auto found = std::ranges::find(items, name, &T::Name);
    return found == items.end() ? nullptr : *found;
}

// Quotation marks around a value keep its outer blanks, and are no part of it.
QString Unquoted(const QString& text) {
    const QString value = text.trimmed();
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.mid(1, value.size() - 2) : value;
}

bool IsOneLine(const QString& text) {
    return !text.contains('\n') && !text.contains('\r');
}

}  // namespace

TLvxIniKey* TLvxIniSection::Find(const QString& name) const {
    return FindByName<TLvxIniKey>(*mKeys, name);
}

TLvxIniSection* TLvxIni::Find(const QString& name) const {
    return FindByName<TLvxIniSection>(*mSections, name);
}

bool TLvxIni::Load(const QString& fileName) {
    mSections->Clear(true);
    const std::optional<QByteArray> bytes = ReadWholeFile(fileName);
    if (!bytes)
        return !FileExists(fileName);
    TLvxIniSection* section = nullptr;
    for (QTextStream text(*bytes); !text.atEnd();) {
        const QString line = text.readLine().trimmed();
        if (line.startsWith('[') && line.contains(']')) {
            section = &CreateItem<TLvxIniSection>(*mSections);
            section->Name = line.left(line.lastIndexOf(']')).mid(1).trimmed();
        } else if (section && line.indexOf('=') > 0 && !line.startsWith(';')) {
            auto& key = CreateItem<TLvxIniKey>(section->Keys());
            key.Name = line.section('=', 0, 0).trimmed();
            key.Value = Unquoted(line.section('=', 1));
        }
    }
    return true;
}

bool TLvxIni::Save(const QString& fileName) const {
    QStringList lines;
    for (const TLvxIniSection* section : mSections->ItemsOf<TLvxIniSection>()) {
        lines << '[' + section->Name + ']';
        for (const TLvxIniKey* key : section->Keys().ItemsOf<TLvxIniKey>()) {
            if (key->Name.contains('='))
                return false;
            lines << key->Name + '=' + (Unquoted(key->Value) == key->Value ? key->Value : '"' + key->Value + '"');
        }
    }
    return std::ranges::all_of(lines, IsOneLine) && TryWriteWholeFile(fileName, (lines.join('\n') + '\n').toUtf8());
}

TLvxIniKey* TLvxLang::Find(const QString& section, const QString& key) const {
    const TLvxIniSection* found = mIni->Find(section);
    return found ? found->Find(key) : nullptr;
}

bool TLvxLang::GetValue(const QString& section, const QString& key, QString& value) const {
    const TLvxIniKey* found = Find(section, key);
    QStringView text = found ? QStringView(found->Value) : QStringView();
    while (!text.isEmpty() && text.front() <= u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() <= u' ')
        text.chop(1);
    if (!text.isEmpty())
        value = text.toString();
    return !text.isEmpty();
}

bool TLvxLang::SetValue(const QString& section, const QString& key, const QString& value) {
    TLvxIniKey* found = Find(section, key);
    if (found)
        found->Value = value;
    return found != nullptr;
}

TLvxLang& Language() {
    static const TLvxPtr<TLvxLang> language = Create<TLvxLang>();
    return *language;
}

}  // namespace vidomir
