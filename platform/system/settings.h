// The user's stored settings: named values under keys, in a file that only its owner can read.
#pragma once

#include <QVariant>

namespace vidomir {

// A value that is missing or of the wrong kind reads as the default. A write is on disk when it returns.
class TSettingsKey {
public:
    // The empty path is the program's own key; the levels of any other are separated by "/".
    explicit TSettingsKey(QString path = {});

    TSettingsKey Subkey(const QString& name) const;

    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    qint64 ReadInteger(const QString& name, qint64 defaultValue = 0) const;
    double ReadDouble(const QString& name, double defaultValue = 0) const;
    bool ReadBoolean(const QString& name, bool defaultValue = false) const;

    // Takes a string, a number or a Boolean. False when the settings cannot be stored.
    bool Write(const QString& name, const QVariant& value) const;
    bool DeleteValue(const QString& name) const;

private:
    QString PathOf(const QString& name) const;

    QString FPath;
};

}  // namespace vidomir
