#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A tiny HTTP server on 127.0.0.1 (a port of the system's choice) that plays
// the version server: it records the request line of every request and
// answers as the test has set.
class FakeVersionServer : public QTcpServer
{
public:
    enum class Behaviour {
        Answer, // a complete response with status and body
        Close, // close the connection without a response
        NeverAnswer, // keep the connection open and say nothing
        AnswerInTwoParts // the headers and the first half of the body, the rest a little later
    };

    FakeVersionServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, &FakeVersionServer::onConnection);
    }

    void answer(int status, const QByteArray &body, const QByteArray &reason = "OK",
                const QByteArray &contentType = "text/html")
    {
        m_behaviour = Behaviour::Answer;
        m_status = status;
        m_reason = reason;
        m_body = body;
        m_contentType = contentType;
    }
    void setBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    // The request lines received, e.g. "GET /version/versionb.html?p=... HTTP/1.1".
    QList<QByteArray> requestLines;

private:
    void onConnection()
    {
        while (QTcpSocket *socket = nextPendingConnection()) {
            m_sockets << socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        }
    }

    void onData(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        requestLines << buffer.left(buffer.indexOf("\r\n"));
        buffer.clear();
        switch (m_behaviour) {
        case Behaviour::Answer: {
            QByteArray response = "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + m_reason
                + "\r\nContent-Type: " + m_contentType + "\r\nContent-Length: " + QByteArray::number(m_body.size())
                + "\r\nConnection: close\r\n\r\n" + m_body;
            socket->write(response);
            socket->disconnectFromHost();
            break;
        }
        case Behaviour::AnswerInTwoParts: {
            const QByteArray response = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size())
                + "\r\nConnection: close\r\n\r\n";
            const qsizetype half = m_body.size() / 2;
            socket->write(response + m_body.left(half));
            socket->flush();
            QPointer<QTcpSocket> later = socket;
            const QByteArray rest = m_body.mid(half);
            QTimer::singleShot(100, this, [later, rest] {
                if (later) {
                    later->write(rest);
                    later->disconnectFromHost();
                }
            });
            break;
        }
        case Behaviour::Close: socket->abort(); break;
        case Behaviour::NeverAnswer: break;
        }
    }

    Behaviour m_behaviour = Behaviour::Answer;
    int m_status = 200;
    QByteArray m_reason = "OK";
    QByteArray m_body = "LATEST";
    QByteArray m_contentType = "text/html";
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
