// A real HTTP server on the loopback interface.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <map>

#include "app/notices/download.h"

namespace vidomir::test {

class TWebServer {
public:
    using TAnswer = std::function<void(QTcpSocket&)>;

    TWebServer() {
        FServer.listen(QHostAddress::LocalHost);
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Answer(*socket); });
        });
    }

    static TAnswer Page(const QByteArray& body, const QByteArray& status = "200 OK") {
        return [=](QTcpSocket& socket) {
            socket.write("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket.disconnectFromHost();
        };
    }

    TNoticeSources Sources() const {
        const QString site = QString("http://127.0.0.1:%1").arg(FServer.serverPort());
        return {site + "/news/news.dat", site + "/news/news.png", site + "/updates.txt", std::chrono::minutes(2)};
    }

    std::map<QByteArray, TAnswer> Pages;
    QByteArrayList Requests;

private:
    void Answer(QTcpSocket& socket) {
        if (!socket.peek(socket.bytesAvailable()).endsWith("\r\n\r\n"))
            return;
        Requests << socket.readAll().split(' ').value(1);
        const auto page = Pages.find(Requests.last());
        (page != Pages.end() ? page->second : Page("Not found", "404 Not Found"))(socket);
    }

    QTcpServer FServer;
};

}  // namespace vidomir::test
