#include "platform/system/settings.h"

#include <QDir>
#include <QSettings>

#include "platform/system/files.h"

namespace vidomir {
namespace {

class TStore : public QSettings {
public:
    TStore() : QSettings("Ostrel Software", "Capsela") { setFallbacksEnabled(false); }

    // Qt gives each rewritten file the permissions of the one before, so they are set before any value is.
    void CloseToOthers() const {
        QDir().mkpath(FolderOf(fileName()));
        QFile file(fileName());
        constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
        if (file.open(QFile::Append, kOwnerOnly))
            file.setPermissions(kOwnerOnly);
    }

    bool Flush() {
        sync();
        return status() != AccessError;
    }
};

}  // namespace

TSettingsKey::TSettingsKey(QString path) : FPath(std::move(path)) {}

TSettingsKey TSettingsKey::Subkey(const QString& name) const {
    return TSettingsKey(PathOf(name));
}

bool TSettingsKey::ValueExists(const QString& name) const {
    return TStore().contains(PathOf(name));
}

QString TSettingsKey::ReadString(const QString& name, const QString& defaultValue) const {
    return TStore().value(PathOf(name), defaultValue).toString();
}

qint64 TSettingsKey::ReadInteger(const QString& name, qint64 defaultValue) const {
    bool ok = false;
    const qint64 value = ReadString(name).toLongLong(&ok);
    return ok ? value : defaultValue;
}

double TSettingsKey::ReadDouble(const QString& name, double defaultValue) const {
    bool ok = false;
    const double value = ReadString(name).toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

bool TSettingsKey::ReadBoolean(const QString& name, bool defaultValue) const {
    const QString text = ReadString(name);
    if (text == "true" || text == "false")
        return text == "true";
    return ReadInteger(name, defaultValue) != 0;
}

bool TSettingsKey::Write(const QString& name, const QVariant& value) const {
    TStore store;
    store.CloseToOthers();
    store.setValue(PathOf(name), value);
    return store.Flush();
}

bool TSettingsKey::DeleteValue(const QString& name) const {
    TStore store;
    store.remove(PathOf(name));
    return store.Flush();
}

QString TSettingsKey::PathOf(const QString& name) const {
    return FPath.isEmpty() ? name : FPath + '/' + name;
}

}  // namespace vidomir
