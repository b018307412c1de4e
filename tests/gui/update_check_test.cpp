/*
 * Runs the update check against a small web server in the same process and compares the boxes
 * shown and the pages opened. Server and check share one event loop, so nothing is exchanged until
 * a test waits for the finished signal, and a server that is to answer must live through that
 * wait. The tests vary the page's text, its size and the pace at which it is sent.
 */
#include "gui/update_check.h"
#include "scripted_dialogs.h"
#include "support/log_capture.h"
#include "url_catcher.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A product page on 127.0.0.1: answers every request with the given body, never answers, or
// sends the body one byte every 100 ms.
class PageServer
{
public:
    enum class Pace { Whole, Silent, Trickle };

    explicit PageServer(QByteArray body, Pace pace = Pace::Whole)
        : body(std::move(body))
        , pace(pace)
    {
        // Port 0 lets the system choose a free port; url() reads the chosen one, so it is right
        // only once the server listens.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] { accept(); });
    }

    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1/").arg(server.serverPort())); }

private:
    void accept()
    {
        // One signal can stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            // A request can come in several pieces; the shared buffer keeps them between calls and
            // goes when the handler is dropped with its socket.
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                // The blank line ends the request's headers; until it has come, the answer has to
                // wait.
                if (pace == Pace::Silent || !request->contains("\r\n\r\n"))
                    return;
                // The full length is promised at the trickling pace too, so a client can tell that
                // the body is not complete.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                              "Content-Length: "
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
                if (pace == Pace::Whole) {
                    socket->write(body);
                    // Closes only after the written bytes are sent, so even a large body is not
                    // cut off.
                    socket->disconnectFromHost();
                    return;
                }
                // Owned by the socket, so the dripping stops when the socket is deleted.
                auto* drip = new QTimer(socket);
                QObject::connect(
                    drip, &QTimer::timeout, socket,
                    [this, socket, sent = 0]() mutable { socket->write(body.mid(sent++, 1)); });
                drip->start(100);
            });
        }
    }

    QTcpServer server;
    QByteArray body;
    Pace pace;
};

// The 5.0 in the main part is a decoy: a check that read it instead of the footer's paragraph
// would fail the version tests.
QByteArray footer_page(const QByteArray& paragraph)
{
    return "<html><body><main><p>Version: 5.0</p></main>"
           "<footer class=\"site SITE_FOOTER_WRAPPER\"><p>Quillby</p><p>"
        + paragraph + "</p></footer></body></html>";
}

const QString QUESTION_END = "\n\nDo you want to go to the website and download the update?";

// Holds copies, so a test can read them after the dialogs and the catcher are gone.
struct Outcome
{
    std::vector<ScriptedDialogs::Shown> shown;
    std::vector<QUrl> opened;
};

// Without queued answers an offered update is declined with No.
Outcome check(const PageServer& server, std::deque<Dialogs::Answer> answers = {},
              std::chrono::milliseconds timeout = UpdateCheck::DEFAULT_TIMEOUT)
{
    ScriptedDialogs dialogs;
    dialogs.answers = std::move(answers);
    UrlCatcher browser;
    QObject owner;
    UpdateCheck* running = check_for_updates(dialogs, &owner, server.url(), timeout);
    // The check only starts here; the answer comes through the event loop, which stays free.
    EXPECT_TRUE(dialogs.shown.empty());
    // Attached after the start but before the event loop turns, so the signal cannot slip by.
    QSignalSpy finished(running, &UpdateCheck::finished);
    EXPECT_TRUE(finished.wait(20000));
    return {dialogs.shown, browser.opened};
}

} // namespace

TEST(UpdateCheck, AnswersByThePublishedVersion)
{
    // Versions are compared as text, not by size: 0.9 is offered as new although it is lower than
    // 1.0, and "1.0 " is offered for its trailing blank alone. In the last row the entities are
    // decoded once, to a plain "<b>2.0</b>".
    const struct
    {
        const char* what;
        QByteArray paragraph;
        std::vector<ScriptedDialogs::Shown> shown;
    } table[] = {
        {"same version", "Version: 1.0", {{"inform", "Up to Date", "Already up to date"}}},
        {"older version",
         "Version: 0.9",
         {{"yes_no", "Update Available", "New version is available: 0.9" + QUESTION_END}}},
        {"trailing blank kept",
         "Version: 1.0 ",
         {{"yes_no", "Update Available", "New version is available: 1.0 " + QUESTION_END}}},
        {"markup in the text stays text",
         "Version: &lt;b&gt;2.0&lt;/b&gt;",
         {{"yes_no", "Update Available", "New version is available: <b>2.0</b>" + QUESTION_END}}},
    };
    for (const auto& row : table) {
        PageServer server(footer_page(row.paragraph));
        const Outcome outcome = check(server);
        EXPECT_EQ(outcome.shown, row.shown) << row.what;
        EXPECT_TRUE(outcome.opened.empty()) << row.what;
    }
}

TEST(UpdateCheck, YesOpensTheProductPage)
{
    PageServer server(footer_page("Version: 1.1"));
    const Outcome outcome = check(server, {Dialogs::Answer::Yes});
    ASSERT_EQ(outcome.shown.size(), 1U);
    EXPECT_EQ(outcome.opened, std::vector {server.url()});
}

TEST(UpdateCheck, AFailureIsToldInOneBoxAndALogLine)
{
    const std::vector<ScriptedDialogs::Shown> unreachable {
        {"error",
         {},
         "Quillby could not reach its web page, so it cannot tell whether a newer version is "
         "available. Check that this computer is connected to the internet, then choose Check "
         "for updates in the Help menu again."}};
    const std::vector<ScriptedDialogs::Shown> unreadable {
        {"error",
         {},
         "Quillby reached its web page but could not read the latest version number from it, so "
         "it cannot tell whether a newer version is available. Please try again later."}};
    LogCapture log;
    // Has a version, but outside a footer, so it must not be used.
    PageServer no_footer("<html><body><p>Version: 2.0</p></body></html>");
    EXPECT_EQ(check(no_footer).shown, unreadable);
    EXPECT_TRUE(log.contains("Update check: no version found on the product page "
                             + no_footer.url().toString().toStdString()));

    // The trickling page sends a byte every 100 ms, so a limit on silence alone would never reach
    // 300 ms. Its 141 bytes would take about 14 seconds; the failure shows that the time limit
    // covers the whole answer.
    for (const auto pace : {PageServer::Pace::Silent, PageServer::Pace::Trickle}) {
        PageServer slow(footer_page("Version: 2.0"), pace);
        EXPECT_EQ(check(slow, {}, 300ms).shown, unreachable);
        EXPECT_TRUE(log.contains("Update check failed: no complete answer from "
                                 + slow.url().toString().toStdString() + " within 300 ms"));
    }

    // 3145728 letters alone pass the limit of 2097152 bytes. The user is told that the page was
    // unreadable, not unreachable, because the server did answer.
    PageServer huge(footer_page(QByteArray(3 * 1024 * 1024, 'x') + "Version: 2.0"));
    EXPECT_EQ(check(huge).shown, unreadable);
    EXPECT_TRUE(log.contains("Update check failed: the product page is larger than 2097152 bytes"));

    // Nothing listens on this port once the server is gone: the connection is refused.
    QUrl closed;
    {
        PageServer gone("");
        closed = gone.url();
    }
    // Built by hand because `check` needs a living server, and here it must be gone before the
    // request starts.
    ScriptedDialogs dialogs;
    QObject owner;
    QSignalSpy finished(check_for_updates(dialogs, &owner, closed), &UpdateCheck::finished);
    EXPECT_TRUE(finished.wait(20000));
    EXPECT_EQ(dialogs.shown, unreachable);
    EXPECT_TRUE(log.contains("Update check failed: Connection refused"));
}
