// Takes the desktop's place, so that no test starts a browser or a player.
#pragma once

#include <QDesktopServices>
#include <QObject>

#include "tests/support/sandbox.h"

namespace vidomir::test {

class TDesktopStandIn : public QObject {
    Q_OBJECT

public:
    TDesktopStandIn() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }

    ~TDesktopStandIn() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    Q_INVOKABLE void Open(const QUrl& url) { OpenedUrls().append(url); }

private:
    static constexpr const char* kSchemes[] = {"file", "http", "https"};
};

}  // namespace vidomir::test
