/*
 * Carries the second-start request over Qt's local socket, a named pipe on Windows. The running
 * copy works from its event loop: each new connection goes to read_request, which runs again as
 * bytes arrive until a whole line is there, then raises the window and answers. The refused copy
 * has no need of an event loop: it connects, writes and reads with blocking waits.
 */
#include "gui/guarded.h"
#include "gui/second_start_listener.h"
#include "gui/second_start_protocol.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <spdlog/spdlog.h>

using second_start::ANSWER;
using second_start::MOST_REQUEST_BYTES;
using second_start::REQUEST;

SecondStartListener::SecondStartListener(const QString& name, QWidget& window)
    : server(new QLocalServer(this))
    , window(&window)
{
    // Must come before listen, which creates the pipe with this access.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // This copy holds the lock, so whatever is at the name is a leftover of a copy that ended
    // abnormally.
    QLocalServer::removeServer(name);
    // A failure leaves the program running without a listener; newConnection is then never
    // connected.
    if (!server->listen(name)) {
        spdlog::error("A second start cannot reach this window: cannot listen on {}: {}",
                      name.toStdString(), server->errorString().toStdString());
        return;
    }
    connect(server, &QLocalServer::newConnection, this, guarded([this] { take_connection(); }));
    spdlog::debug("Listening for a second start on {}", name.toStdString());
}

SecondStartListener::~SecondStartListener()
{
    server->close();
}

void SecondStartListener::take_connection()
{
    while (QLocalSocket* connection = server->nextPendingConnection()) {
        // The pipe itself is the user's alone: its access is the check of the peer's user.
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this,
                guarded([this, connection] { read_request(connection); }));
        // The request may have arrived before readyRead was connected, and no further signal would
        // announce it.
        read_request(connection);
    }
}

void SecondStartListener::read_request(QLocalSocket* connection)
{
    // An unfinished line stays in the socket's buffer for the next readyRead. Without a newline,
    // 64 bytes may still wait, but 65 end the connection.
    if (!connection->canReadLine()) {
        if (connection->bytesAvailable() > MOST_REQUEST_BYTES)
            connection->abort();
        return;
    }
    // The line keeps its newline, so it must match "show\n" exactly.
    if (connection->readLine(MOST_REQUEST_BYTES) != REQUEST) {
        spdlog::error("Ignored an unknown request on the second-start socket");
        connection->abort();
        return;
    }
    raise_window();
    connection->write(ANSWER);
    // Unlike abort, this lets the pending answer be written before the connection closes.
    connection->disconnectFromServer();
}

bool SecondStartListener::ask_running_copy(const QString& name, int timeout_ms)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeout_ms)) {
        spdlog::debug("Cannot ask the running copy to show its window: {}",
                      socket.errorString().toStdString());
        return false;
    }
    socket.write(REQUEST);
    if (!socket.waitForBytesWritten(timeout_ms)) {
        spdlog::debug("Cannot ask the running copy to show its window: {}",
                      socket.errorString().toStdString());
        return false;
    }
    // The answer may come in pieces, so this waits until a newline has arrived.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeout_ms)) {
            spdlog::debug("The running copy did not answer the request to show its window: {}",
                          socket.errorString().toStdString());
            return false;
        }
    }
    return socket.readLine(MOST_REQUEST_BYTES) == ANSWER;
}
