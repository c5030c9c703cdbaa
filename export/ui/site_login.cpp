#include "export/ui/site_login.h"

#include <QCoreApplication>

#include "common/paths.h"
#include "common/texts.h"
#include "platform/system/keyring.h"

namespace vidomir {
namespace {

constexpr const char* kValueName = "FRest";
constexpr QStringView kSeparator = u";-;";

void HandOver(const QString& scrambled, const std::function<void(const TSiteLogin&)>& found) {
    const QString text = XorScramble(scrambled);
    if (const qsizetype split = text.indexOf(kSeparator); split >= 0)
        found({text.left(split), text.mid(split + kSeparator.size())});
}

}  // namespace

void RememberLogin(const TSiteLogin& login) {
    const QString scrambled = XorScramble(login.Login + kSeparator.toString() + login.Password);
    if (!KeyringAvailable()) {
        OpenSettingsSubkey().Write(kValueName, scrambled);
        return;
    }
    WriteSecret(kValueName, scrambled.toUtf8(), *QCoreApplication::instance(), [](bool stored) {
        if (stored)
            OpenSettingsSubkey().DeleteValue(kValueName);
    });
}

void RecallLogin(QObject& context, const std::function<void(const TSiteLogin&)>& found) {
    const auto deliver = [found](const QByteArray& secret) {
        HandOver(secret.isEmpty() ? OpenSettingsSubkey().ReadString(kValueName) : QString::fromUtf8(secret), found);
    };
    if (KeyringAvailable())
        ReadSecret(kValueName, context, deliver);
    else
        deliver({});
}

}  // namespace vidomir
