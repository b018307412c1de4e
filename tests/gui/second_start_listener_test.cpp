/*
 * Plays both sides of a second start in one process: a listener in the test's thread, and peers
 * that ask properly or send raw bytes. The listener is served by this thread's event loop, so a
 * wait for an answer has to keep that loop turning, and the blocking request runs on another
 * thread. The request is `show` and a newline, the answer `shown` and a newline; other input is
 * dropped without an answer.
 */
#include "gui/second_start_listener.h"
#include "support/log_capture.h"
#include "support/temp_home.h"

#include <QDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The running copy's side of a second start, on a unix-domain socket: the event loop keeps
// running while peers connect, send nothing, send slowly or send what is not a request.
namespace {

// A raw peer of the listener's, for the requests a refused copy never makes.
class RawPeer
{
public:
    explicit RawPeer(const fs::path& socket)
        : descriptor(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the field holds; the address was zeroed, so the path
        // stays terminated.
        std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
        // On a unix-domain socket this succeeds once the connection is queued, before the
        // listener's event loop has accepted it.
        EXPECT_EQ(
            ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    ~RawPeer() { ::close(descriptor); }

    void send(const std::string& bytes) const
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise
        // SIGPIPE would end the whole test program.
        EXPECT_EQ(::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }

    // What the listener sent before it closed the connection; lets the event loop run meanwhile.
    std::string until_closed() const
    {
        std::string received;
        for (auto waited = 0ms; waited < 20s; waited += 10ms) {
            QCoreApplication::processEvents();
            char chunk[64];
            // Must not block: the listener answers from this same thread, so a blocking read would
            // wait for ever. A result of 0 means that the other side closed; a negative one is
            // taken as nothing yet, and the loop tries again.
            const ssize_t got = ::recv(descriptor, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (got == 0)
                return received;
            if (got > 0)
                received.append(chunk, got);
            QTest::qWait(10);
        }
        ADD_FAILURE() << "the listener kept the connection open";
        return received;
    }

private:
    int descriptor;
};

// Whether a line of the log begins with `start` and holds `part`.
bool logged(const LogCapture& log, const std::string& start, const std::string& part = {})
{
    // An empty `part` is found in every line, so by default the start alone decides.
    const auto lines = log.messages();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with(start) && line.find(part) != std::string::npos;
    });
}

// Asks as a refused copy does, on a thread of its own, while this thread runs the event loop.
bool ask(const QString& name, int timeout_ms = 20000)
{
    // The launch policy is needed: a deferred task would never report ready, and the loop below
    // would not end. Name and timeout are copied into the new thread.
    auto asked = std::async(std::launch::async, [name, timeout_ms] {
        return SecondStartListener::ask_running_copy(name, timeout_ms);
    });
    while (asked.wait_for(0s) != std::future_status::ready)
        QTest::qWait(10);
    return asked.get();
}

class SecondStart : public ::testing::Test
{
protected:
    SecondStart() { fs::create_directories(folder); }

    // The order of these members matters: each path is built from the one above it, and all are
    // set before the constructor's body creates the folder.
    TempHome home;
    fs::path folder = home.path() / "state";
    fs::path socket = folder / "quillby.socket";
    QString name = QString::fromStdString(socket.string());
    QWidget window;
};

} // namespace

TEST_F(SecondStart, ARequestRaisesTheWindowAndIsAnswered)
{
    LogCapture log;
    // A leftover of a copy that ended abnormally is at the name.
    std::ofstream(socket) << "left over";
    {
        const SecondStartListener listener(name, window);
        EXPECT_TRUE(fs::is_socket(socket));
        EXPECT_EQ(fs::status(socket).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << "only the user may connect";
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "no folder left beside it";
        EXPECT_TRUE(log.contains("Listening for a second start on " + socket.string()));
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(ask(name));
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(log.contains("A second start asked for the window: it is shown and raised"));
    }
    EXPECT_FALSE(fs::exists(socket)) << "the listener takes its socket away";
    // The short timeout bounds the wait, as no answer can come.
    EXPECT_FALSE(ask(name, 1000)) << "nobody listens";
    EXPECT_TRUE(logged(log, "Cannot ask the running copy to show its window: "));
}

TEST_F(SecondStart, SilentAndSlowPeersHoldNothingUp)
{
    const SecondStartListener listener(name, window);
    const RawPeer silent(socket);
    const RawPeer slow(socket);
    // The request arrives in three pieces, "sh", "ow" and a newline, and must be put together. The
    // pause before the newline gives the listener time to see a bare "show", which is not yet a
    // request.
    slow.send("sh");
    EXPECT_TRUE(ask(name)) << "answered while two peers have not finished";
    slow.send("ow");
    QTest::qWait(50);
    slow.send("\n");
    EXPECT_EQ(slow.until_closed(), "shown\n");
}

TEST_F(SecondStart, WhatIsNotARequestIsDroppedUnanswered)
{
    const SecondStartListener listener(name, window);
    // `logged` tells a complete but unknown line from input that is too long. 63 letters and a
    // newline make 64 bytes and are still read as a line; 65 bytes without a newline are dropped
    // with no log line, and so are 70 letters even though a newline follows. "show " fails because
    // of its blank.
    const struct
    {
        std::string sent;
        bool logged;
    } table[] = {
        {"hello\n", true},
        {"show \n", true},
        {std::string(63, 's') + "\n", true},
        {std::string(65, 's'), false},
        {std::string(70, 's') + "\n", false},
    };
    for (const auto& row : table) {
        // A new capture for each row, so that a line logged for an earlier row cannot count for
        // this one.
        LogCapture each;
        const RawPeer peer(socket);
        peer.send(row.sent);
        EXPECT_EQ(peer.until_closed(), "") << row.sent;
        EXPECT_EQ(each.contains("Ignored an unknown request on the second-start socket"),
                  row.logged)
            << row.sent;
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ask(name)) << "and it still listens";
}

TEST_F(SecondStart, ABareNameIsASocketInTheTemporaryFolder)
{
    // The temporary folder is shared, so the process id keeps test runs at the same time apart.
    const QString bare = QString("quillby-test-%1.socket").arg(getpid());
    const fs::path expected = (QDir::tempPath() + "/" + bare).toStdString();
    {
        const SecondStartListener listener(bare, window);
        EXPECT_TRUE(fs::is_socket(expected));
        EXPECT_TRUE(ask(bare));
    }
    EXPECT_FALSE(fs::exists(expected));
}

TEST_F(SecondStart, APathLongerThanASocketAddressHoldsIsALoggedListenFailure)
{
    LogCapture log;
    // Brings the folder's path to 121 characters whatever the home's length, as long as that is
    // below 120. With "/quillby.socket" the socket's path has 136, above the 107 that fit.
    const fs::path folder = home.path() / std::string(120 - home.path().string().size(), 'f');
    fs::create_directories(folder);
    const QString too_long = QString::fromStdString((folder / "quillby.socket").string());
    // The constructor returns normally; the failure shows in the log and in the unanswered request
    // below.
    const SecondStartListener listener(too_long, window);
    EXPECT_TRUE(logged(log,
                       "A second start cannot reach this window: cannot listen on "
                           + too_long.toStdString() + ": the path is ",
                       "a socket's path holds 107"));
    EXPECT_FALSE(ask(too_long, 1000));
}
