#include "gui/second_start_listener.h"

#include "gui/guarded.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <spdlog/spdlog.h>

#if defined(__linux__)
#include <sys/socket.h>
#include <unistd.h>
#elif defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

// What a refused copy sends, and what the running copy answers once its window is raised.
constexpr char REQUEST[] = "show\n";
constexpr char ANSWER[] = "shown\n";
// Requests are one short line; anything longer is not ours.
constexpr qint64 MOST_REQUEST_BYTES = 64;

// Whether the process at the other end runs as this process's user. Windows restricts the pipe
// itself to the user, so there the pipe's access is the check.
bool same_user(const QLocalSocket& connection)
{
#if defined(__linux__)
    ucred peer {};
    socklen_t length = sizeof(peer);
    if (getsockopt(static_cast<int>(connection.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                   &length)
        != 0)
        return false;
    return peer.uid == getuid();
#elif defined(__APPLE__)
    uid_t user = 0;
    gid_t group = 0;
    if (getpeereid(static_cast<int>(connection.socketDescriptor()), &user, &group) != 0)
        return false;
    return user == getuid();
#else
    Q_UNUSED(connection);
    return true;
#endif
}

} // namespace

SecondStartListener::SecondStartListener(const QString& name, QWidget& window)
    : server(new QLocalServer(this))
    , window(&window)
{
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // This copy holds the lock, so whatever is at the name is a leftover of a copy that ended
    // abnormally.
    QLocalServer::removeServer(name);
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
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        if (!same_user(*connection)) {
            spdlog::error("Refused a request to show the window from another user");
            connection->abort();
            continue;
        }
        connect(connection, &QLocalSocket::readyRead, this,
                guarded([this, connection] { read_request(connection); }));
        read_request(connection);
    }
}

void SecondStartListener::read_request(QLocalSocket* connection)
{
    if (!connection->canReadLine()) {
        if (connection->bytesAvailable() > MOST_REQUEST_BYTES)
            connection->abort();
        return;
    }
    if (connection->readLine(MOST_REQUEST_BYTES) != REQUEST) {
        spdlog::error("Ignored an unknown request on the second-start socket");
        connection->abort();
        return;
    }
    raise_window();
    connection->write(ANSWER);
    connection->disconnectFromServer();
}

void SecondStartListener::raise_window()
{
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
    spdlog::info("A second start asked for the window: it is shown and raised");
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
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeout_ms)) {
            spdlog::debug("The running copy did not answer the request to show its window: {}",
                          socket.errorString().toStdString());
            return false;
        }
    }
    return socket.readLine(MOST_REQUEST_BYTES) == ANSWER;
}
