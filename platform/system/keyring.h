// The desktop's keyring. It may ask the user to unlock it, so its answers come later, from the event loop.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

namespace vidomir {

// Whether the desktop has a keyring at all. Without one the other two are not to be called.
bool KeyringAvailable();

// The callbacks are dropped when the context dies first. A secret that is missing or withheld is empty.
void ReadSecret(const QString& name, QObject& context, std::function<void(QByteArray secret)> done);
void WriteSecret(const QString& name, const QByteArray& secret, QObject& context,
                 std::function<void(bool stored)> done);

}  // namespace vidomir
