// The log-in of the video site, and its memory between runs.
#pragma once

#include <QObject>
#include <functional>

namespace vidomir {

struct TSiteLogin {
    QString Login;
    QString Password;

    bool Complete() const { return !Login.trimmed().isEmpty() && !Password.trimmed().isEmpty(); }
    bool operator==(const TSiteLogin&) const = default;
};

// Into the desktop's keyring. Where there is none, or it fails, the user's settings keep the log-in name alone, and
// the password is asked again.
void RememberLogin(const TSiteLogin& login);
// Calls `found`, perhaps later, when a log-in is remembered and the context still lives.
void RecallLogin(QObject& context, const std::function<void(const TSiteLogin&)>& found);

}  // namespace vidomir
