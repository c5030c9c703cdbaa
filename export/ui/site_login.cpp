#include "export/ui/site_login.h"

#include <QCoreApplication>
#include <optional>

#include "common/paths.h"
#include "common/texts.h"
#include "platform/system/keyring.h"

namespace vidomir {
namespace {

constexpr const char* kValueName = "FRest";
constexpr QStringView kSeparator = u";-;";

std::optional<TSiteLogin> Unscrambled(const QString& scrambled) {
    const QString text = XorScramble(scrambled);
    const qsizetype split = text.indexOf(kSeparator);
    if (split < 0)
        return std::nullopt;
    return TSiteLogin{text.left(split), text.mid(split + kSeparator.size())};
}

QString Scrambled(const TSiteLogin& login) {
    return XorScramble(login.Login + kSeparator.toString() + login.Password);
}

// A scrambled password is a password in the clear, so the settings file keeps the log-in name alone.
void RememberName(const QString& name) {
    OpenSettingsSubkey().Write(kValueName, Scrambled({name, {}}));
}

// The name alone. A password that an earlier version left there is removed.
std::optional<TSiteLogin> RecallName() {
    std::optional<TSiteLogin> stored = Unscrambled(OpenSettingsSubkey().ReadString(kValueName));
    if (stored && !stored->Password.isEmpty()) {
        stored->Password.clear();
        RememberName(stored->Login);
    }
    return stored;
}

}  // namespace

void RememberLogin(const TSiteLogin& login) {
    if (!KeyringAvailable()) {
        RememberName(login.Login);
        return;
    }
    WriteSecret(kValueName, Scrambled(login).toUtf8(), *QCoreApplication::instance(),
                [name = login.Login](bool stored) {
                    if (stored)
                        OpenSettingsSubkey().DeleteValue(kValueName);
                    else
                        RememberName(name);
                });
}

void RecallLogin(QObject& context, const std::function<void(const TSiteLogin&)>& found) {
    const auto deliver = [found](const QByteArray& secret) {
        if (const auto login = secret.isEmpty() ? RecallName() : Unscrambled(QString::fromUtf8(secret)))
            found(*login);
    };
    if (KeyringAvailable())
        ReadSecret(kValueName, context, deliver);
    else
        deliver({});
}

}  // namespace vidomir
