#pragma once
// A small HTTP server for tests, in the test's own process: it serves the files of a directory
// on a free local port and, for paths the test names, answers 404, closes the body short of its
// Content-Length, or sends half the body and then nothing more.
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>

class QTcpServer;
class QTcpSocket;

namespace testing_support {

class HttpTestServer : public QObject {
    Q_OBJECT
public:
    enum class Fault { None, NotFound, CutShort, Stall };

    explicit HttpTestServer(std::filesystem::path dir);
    ~HttpTestServer() override;

    // "http://127.0.0.1:PORT"
    QString base_url() const;
    // The address of a path ("/x.txt") on this server.
    std::string url(const std::string& path) const;
    void set_fault(const QString& path, Fault fault) { faults_[path] = fault; }
    // Paths asked for, in order, and the Accept header of the last request.
    const QStringList& requests() const { return requests_; }
    const QByteArray& last_accept() const { return last_accept_; }

private:
    void answer(QTcpSocket* socket);

    std::filesystem::path dir_;
    QTcpServer* server_;
    QMap<QString, Fault> faults_;
    QStringList requests_;
    QByteArray last_accept_;
};

}  // namespace testing_support
