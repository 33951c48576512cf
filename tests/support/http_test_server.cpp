/*
 * Serves files from a directory over HTTP on a loopback port. Each accepted socket is parented to
 * the server and answered from readyRead. answer gathers the request in a socket property and
 * parses the header block once. It then records the path and Accept header, and writes the file or
 * the fault set for that path.
 */
#include "support/http_test_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <fstream>
#include <sstream>

namespace testing_support {

HttpTestServer::HttpTestServer(std::filesystem::path dir) : dir_(std::move(dir)), server_(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port; base_url reads it back through serverPort.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

HttpTestServer::~HttpTestServer() = default;

QString HttpTestServer::base_url() const { return QString("http://127.0.0.1:%1").arg(server_->serverPort()); }

std::string HttpTestServer::url(const std::string& path) const { return base_url().toStdString() + path; }

void HttpTestServer::answer(QTcpSocket* socket) {
    // A request may come in pieces: it is answered once its header is complete.
    const QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", buffer);
    // The answered flag keeps bytes that arrive after the header, such as a request body, from
    // producing a second reply.
    if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    const QList<QByteArray> lines = buffer.left(buffer.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    // The request target is percent-decoded, so "/a%20b" maps to the file "a b" under the
    // directory.
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(first.value(1)));
    requests_ << path;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("accept:")) last_accept_ = line.mid(7).trimmed();

    const Fault fault = faults_.value(path, Fault::None);
    // mid(1) drops the leading slash so the path is joined under dir_ instead of replacing it as
    // an absolute path.
    std::ifstream in(dir_ / path.mid(1).toStdString(), std::ios::binary);
    if (fault == Fault::NotFound || !in) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
        socket->disconnectFromHost();
        return;
    }
    std::ostringstream body;
    body << in.rdbuf();
    const QByteArray content = QByteArray::fromStdString(body.str());
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(content.size()) + "\r\n\r\n");
    if (fault == Fault::None) {
        socket->write(content);
        socket->disconnectFromHost();
    } else {
        // For a 10-byte file, Content-Length says 10 but only 5 bytes are sent, so the client sees
        // a short body.
        socket->write(content.left(content.size() / 2));
        socket->flush();
        if (fault == Fault::CutShort) socket->disconnectFromHost();
        // Stall: the socket stays open and quiet until the client gives up.
    }
}

}  // namespace testing_support
