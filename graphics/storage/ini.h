// An ini file as a tree of framework objects, and the language table on top of it.
#pragma once

#include <QStringList>

#include "graphics/model/object_list.h"

class QObject;

namespace vidomir {

class TLvxIniKey : public TLvxObject {
    LVX_CLASS(TLvxIniKey, TLvxObject);

public:
    QString Name;
    QString Value;
};

class TLvxIniSection : public TLvxObject {
    LVX_CLASS(TLvxIniSection, TLvxObject);

public:
    QString Name;

    TLvxObjectList& Keys() const { return *mKeys; }
    // By exact name; null when there is none.
    TLvxIniKey* Find(const QString& name) const;

protected:
    void Construct() override { mKeys = Create<TLvxObjectList>(this); }

private:
    TLvxPtr<TLvxObjectList> mKeys;
};

class TLvxIni : public TLvxObject {
    LVX_CLASS(TLvxIni, TLvxObject);

public:
    TLvxObjectList& Sections() const { return *mSections; }
    TLvxIniSection* Find(const QString& name) const;

    // Reads UTF-8, or what a byte-order mark names. A missing file is an empty table.
    virtual bool Load(const QString& fileName);
    // Replaces an existing file only by a complete one. False for a name or value that the format cannot hold.
    virtual bool Save(const QString& fileName) const;

protected:
    void Construct() override { mSections = Create<TLvxObjectList>(this); }

private:
    TLvxPtr<TLvxObjectList> mSections;
};

class TLvxLang : public TLvxObject {
    LVX_CLASS(TLvxLang, TLvxObject);

public:
    // Used when Load or Save is given no name.
    QString FileName;
    // For the code that walks a window: what it leaves alone, and the properties that it translates, by type.
    std::vector<const QObject*> IgnoreList;
    QStringList StringList{"Caption", "Hint"};
    QStringList IntegerList{"ItemIndex"};
    QStringList ExtendedList;

    bool Load(const QString& fileName = {}) { return mIni->Load(fileName.isEmpty() ? FileName : fileName); }
    bool Save(const QString& fileName = {}) const { return mIni->Save(fileName.isEmpty() ? FileName : fileName); }

    // The trimmed value. False, with `value` untouched, when the key is missing or blank.
    bool GetValue(const QString& section, const QString& key, QString& value) const;
    // Changes only a key that exists.
    bool SetValue(const QString& section, const QString& key, const QString& value);

protected:
    void Construct() override { mIni = Create<TLvxIni>(this); }

private:
    TLvxIniKey* Find(const QString& section, const QString& key) const;

    TLvxPtr<TLvxIni> mIni;
};

// The process's language table.
TLvxLang& Language();

}  // namespace vidomir
