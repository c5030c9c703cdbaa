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

// Into the desktop's keyring; into the user's settings only where there is no keyring.
void RememberLogin(const TSiteLogin& login);
// Calls `found`, perhaps later, when a log-in is remembered and the context still lives.
void RecallLogin(QObject& context, const std::function<void(const TSiteLogin&)>& found);

}  // namespace vidomir
