#include "platform/system/keyring.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <qt6keychain/keychain.h>

namespace vidomir {
namespace {

// The job deletes itself when it has finished.
template <typename TKeychainJob>
TKeychainJob* NewJob(const QString& name) {
    auto* job = new TKeychainJob("Ostrel Software Capsela", QCoreApplication::instance());
    job->setKey(name);
    return job;
}

}  // namespace

bool KeyringAvailable() {
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    const QStringList services = bus->registeredServiceNames().value() + bus->activatableServiceNames().value();
    return services.contains("org.freedesktop.secrets") || services.contains("org.kde.kwalletd5");
}

void ReadSecret(const QString& name, QObject& context, std::function<void(QByteArray)> done) {
    auto* job = NewJob<QKeychain::ReadPasswordJob>(name);
    QObject::connect(job, &QKeychain::Job::finished, &context, [job, done = std::move(done)] {
        done(job->error() == QKeychain::NoError ? job->binaryData() : QByteArray());
    });
    job->start();
}

void WriteSecret(const QString& name, const QByteArray& secret, QObject& context, std::function<void(bool)> done) {
    auto* job = NewJob<QKeychain::WritePasswordJob>(name);
    job->setBinaryData(secret);
    QObject::connect(job, &QKeychain::Job::finished, &context,
                     [job, done = std::move(done)] { done(job->error() == QKeychain::NoError); });
    job->start();
}

}  // namespace vidomir
