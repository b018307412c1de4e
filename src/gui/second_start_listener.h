#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <string>

class QLocalServer;
class QLocalSocket;
class QSocketNotifier;
class QWidget;

// A second start of the program is refused, but the learner who clicked the menu entry again
// wants the window: the refused copy asks the running one, through a local socket beside the lock
// file, to show, raise and activate its window. The running copy answers only connections of its
// own user (the socket is the user's alone, and on Linux and macOS the peer's user id is checked
// as well). On Linux and macOS it is a unix-domain socket watched by the event loop, never read
// by waiting, so a peer that sends nothing or sends slowly holds nothing up; on Windows a named
// pipe.
class SecondStartListener : public QObject
{
    Q_OBJECT

public:
    // Listens on `name` for as long as it lives: a path, or a bare name for a socket in the
    // temporary folder (where Qt's local sockets put it, so copies of other builds meet there
    // too). Only the copy that holds the single-instance lock makes one, so a socket file left by
    // a copy that ended abnormally is taken over. A path longer than a socket address holds
    // (107 bytes) cannot be listened on: that is logged as an error, as any failure to listen.
    SecondStartListener(const QString& name, QWidget& window);
    ~SecondStartListener() override;

    // Run by a refused copy: asks the copy listening on `name` to raise its window and waits up
    // to `timeout_ms` for its answer. True when it answered; a failure is only logged, since the
    // refusal itself is what the start reports.
    static bool ask_running_copy(const QString& name, int timeout_ms = 3000);

private:
    void raise_window();

#if defined(Q_OS_WIN)
    void take_connection();
    void read_request(QLocalSocket* connection);

    QLocalServer* server;
#else
    void take_connections();

    std::string path;
    int listening = -1;
    QSocketNotifier* incoming = nullptr;
#endif
    QPointer<QWidget> window;
};
