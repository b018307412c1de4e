#include "gui/guarded.h"
#include "gui/second_start_listener.h"
#include "gui/second_start_protocol.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

using second_start::ANSWER;
using second_start::MOST_REQUEST_BYTES;
using second_start::REQUEST;
using Clock = std::chrono::steady_clock;

namespace {

// As many connections wait to be taken as Qt's local server lets wait.
constexpr int BACKLOG = 50;
// Writing to a peer that has gone must not end the program with SIGPIPE.
#if defined(MSG_NOSIGNAL)
constexpr int SEND_FLAGS = MSG_NOSIGNAL;
#else
constexpr int SEND_FLAGS = 0;
#endif

std::string system_error()
{
    return std::strerror(errno);
}

// A descriptor closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int descriptor)
        : descriptor(descriptor)
    { }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    int get() const { return descriptor; }
    int release() { return std::exchange(descriptor, -1); }

private:
    int descriptor;
};

// Never waits in a call, never passes on to a started program, never raises SIGPIPE.
bool prepare(int descriptor)
{
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0
        || fcntl(descriptor, F_SETFD, FD_CLOEXEC) != 0)
        return false;
#if defined(SO_NOSIGPIPE)
    const int on = 1;
    if (setsockopt(descriptor, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof(on)) != 0)
        return false;
#endif
    return true;
}

// The socket's path, as Qt's local sockets make it of a name.
std::string socket_path(const QString& name)
{
    if (name.startsWith('/'))
        return QFile::encodeName(name).toStdString();
    return QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + '/' + name).toStdString();
}

// The address of `path`, or nothing when the path does not fit in one.
std::optional<sockaddr_un> address_of(const std::string& path)
{
    sockaddr_un address {};
    if (path.size() >= sizeof(address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

std::string too_long(const std::string& path)
{
    return "the path is " + std::to_string(path.size()) + " bytes long, and a socket's path holds "
        + std::to_string(sizeof(sockaddr_un::sun_path) - 1);
}

// Whether the process at the other end runs as this process's user.
bool same_user(int descriptor)
{
#if defined(__APPLE__)
    uid_t user = 0;
    gid_t group = 0;
    if (getpeereid(descriptor, &user, &group) != 0)
        return false;
    return user == getuid();
#else
    ucred peer {};
    socklen_t length = sizeof(peer);
    if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == getuid();
#endif
}

// A socket listening at `path`, or -1 with the reason in `error`. It is bound in a new folder of
// the user's own, made the user's alone and then moved to `path` (over a socket a copy that
// ended abnormally left there), so no one else can reach it even for a moment.
int listen_at(const std::string& path, std::string& error)
{
    const auto final_address = address_of(path);
    if (!final_address) {
        error = too_long(path);
        return -1;
    }
    const auto slash = path.rfind('/');
    std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + "XXXXXX";
    if (!mkdtemp(folder.data())) {
        error = "cannot make a folder beside it: " + system_error();
        return -1;
    }
    const std::string bound = folder + "/s";
    const auto bound_address = address_of(bound);
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    if (!bound_address)
        error = too_long(bound);
    else if (socket.get() < 0 || !prepare(socket.get()))
        error = system_error();
    else if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&*bound_address),
                    sizeof(*bound_address))
                 != 0
             || ::listen(socket.get(), BACKLOG) != 0
             || ::chmod(bound.c_str(), S_IRUSR | S_IWUSR) != 0
             || ::rename(bound.c_str(), path.c_str()) != 0)
        error = system_error();
    ::unlink(bound.c_str());
    ::rmdir(folder.c_str());
    return error.empty() ? socket.release() : -1;
}

// Waits until the descriptor is ready for `events`, at most until `deadline`; false at the
// deadline or on an error.
bool wait_for(int descriptor, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched {descriptor, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// One connection of the running copy's: it reads the request as its bytes come, without ever
// waiting for them, answers it and goes.
class Peer : public QObject
{
public:
    Peer(int descriptor, std::function<void()> raise_window, QObject* parent)
        : QObject(parent)
        , descriptor(descriptor)
        , readable(descriptor, QSocketNotifier::Read, this)
        , raise_window(std::move(raise_window))
    {
        connect(&readable, &QSocketNotifier::activated, this, guarded([this] { read(); }));
    }

private:
    void read()
    {
        char chunk[MOST_REQUEST_BYTES + 1];
        for (;;) {
            // The request is never kept beyond one byte more than a request may have.
            const auto room = static_cast<std::size_t>(MOST_REQUEST_BYTES + 1 - received.size());
            const ssize_t got = ::recv(descriptor.get(), chunk, room, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (got <= 0) {
                finish();
                return;
            }
            received.append(chunk, got);
            const auto end = received.indexOf('\n');
            if (end >= 0) {
                answer(received.left(end + 1));
                return;
            }
            if (received.size() > MOST_REQUEST_BYTES) {
                finish();
                return;
            }
        }
    }

    void answer(const QByteArray& request)
    {
        if (request != REQUEST) {
            spdlog::error("Ignored an unknown request on the second-start socket");
            finish();
            return;
        }
        raise_window();
        // A few bytes into an empty socket: they go at once or the peer is gone.
        if (::send(descriptor.get(), ANSWER, sizeof(ANSWER) - 1, SEND_FLAGS) < 0)
            spdlog::debug("Cannot answer the second start: {}", system_error());
        finish();
    }

    void finish()
    {
        readable.setEnabled(false);
        deleteLater();
    }

    Descriptor descriptor;
    QSocketNotifier readable;
    QByteArray received;
    std::function<void()> raise_window;
};

} // namespace

SecondStartListener::SecondStartListener(const QString& name, QWidget& window)
    : path(socket_path(name))
    , window(&window)
{
    std::string error;
    listening = listen_at(path, error);
    if (listening < 0) {
        spdlog::error("A second start cannot reach this window: cannot listen on {}: {}",
                      name.toStdString(), error);
        return;
    }
    incoming = new QSocketNotifier(listening, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, guarded([this] { take_connections(); }));
    spdlog::debug("Listening for a second start on {}", name.toStdString());
}

SecondStartListener::~SecondStartListener()
{
    if (listening < 0)
        return;
    incoming->setEnabled(false);
    ::close(listening);
    ::unlink(path.c_str());
}

void SecondStartListener::take_connections()
{
    for (;;) {
        const int connection = ::accept(listening, nullptr, nullptr);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // Out of descriptors or memory: watching on would only spin.
            spdlog::error("A second start cannot reach this window: cannot take a connection: {}",
                          system_error());
            incoming->setEnabled(false);
            return;
        }
        Descriptor taken(connection);
        if (!prepare(connection))
            continue;
        if (!same_user(connection)) {
            spdlog::error("Refused a request to show the window from another user");
            continue;
        }
        new Peer(
            taken.release(), [this] { raise_window(); }, this);
    }
}

bool SecondStartListener::ask_running_copy(const QString& name, int timeout_ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    const auto cannot_ask = [](const std::string& why) {
        spdlog::debug("Cannot ask the running copy to show its window: {}", why);
        return false;
    };
    const std::string path = socket_path(name);
    const auto address = address_of(path);
    if (!address)
        return cannot_ask(too_long(path));
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    if (socket.get() < 0 || !prepare(socket.get()))
        return cannot_ask(system_error());

    // A full backlog refuses at once on Linux; that copy is busy, so try again until the deadline.
    while (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address))
           != 0) {
        if (errno == EINPROGRESS) {
            int failure = 0;
            socklen_t length = sizeof(failure);
            if (!wait_for(socket.get(), POLLOUT, deadline))
                return cannot_ask("no connection within " + std::to_string(timeout_ms) + " ms");
            if (getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &failure, &length) != 0 || failure)
                return cannot_ask(std::strerror(failure ? failure : errno));
            break;
        }
        if (errno != EAGAIN || Clock::now() >= deadline)
            return cannot_ask(system_error());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // A few bytes into a new socket go at once.
    if (::send(socket.get(), REQUEST, sizeof(REQUEST) - 1, SEND_FLAGS)
        != static_cast<ssize_t>(sizeof(REQUEST) - 1))
        return cannot_ask(system_error());

    const auto no_answer = [](const std::string& why) {
        spdlog::debug("The running copy did not answer the request to show its window: {}", why);
        return false;
    };
    QByteArray received;
    while (!received.contains('\n')) {
        if (received.size() >= MOST_REQUEST_BYTES)
            return no_answer("its answer is too long");
        if (!wait_for(socket.get(), POLLIN, deadline))
            return no_answer("no answer within " + std::to_string(timeout_ms) + " ms");
        char chunk[MOST_REQUEST_BYTES];
        const ssize_t got = ::recv(socket.get(), chunk, sizeof(chunk), 0);
        if (got == 0)
            return no_answer("it closed the connection");
        if (got < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return no_answer(system_error());
        if (got > 0)
            received.append(chunk, got);
    }
    return received.left(received.indexOf('\n') + 1) == ANSWER;
}
