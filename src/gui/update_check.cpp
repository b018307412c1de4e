/*
 * Fetches the product page, takes the published version from it and tells the outcome through the
 * dialogs. start() sends the request, read_available() gathers the body in received as it arrives,
 * and conclude() either reports a failure or hands the text to answer(). The check schedules its
 * own deletion at the end of conclude(), so a pointer to it must not be used once control is back
 * in the event loop after finished().
 */
#include "gui/update_check.h"

#include "core/product_page.h"
#include "gui/dialogs.h"

#include <QDesktopServices>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <spdlog/spdlog.h>

namespace {

const QString UNREACHABLE
    = "Quillby could not reach its web page, so it cannot tell whether a newer version is "
      "available. Check that this computer is connected to the internet, then choose Check for "
      "updates in the Help menu again.";
const QString UNREADABLE
    = "Quillby reached its web page but could not read the latest version number from it, so it "
      "cannot tell whether a newer version is available. Please try again later.";

} // namespace

UpdateCheck::UpdateCheck(Dialogs& dialogs, QUrl page, std::chrono::milliseconds timeout,
                         QObject* parent)
    : QObject(parent)
    , dialogs(dialogs)
    , page(std::move(page))
    , timeout(timeout)
{ }

// The network member is destroyed after this body and takes the reply with it, so the reply's
// signals have to be cut off here.
UpdateCheck::~UpdateCheck()
{
    // Closing the window mid-request must not answer into a window that is going away.
    if (reply)
        reply->disconnect(this);
}

void UpdateCheck::start()
{
    spdlog::debug("Checking for updates at {}", page.toString().toStdString());
    QNetworkRequest request(page);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    reply = network.get(request);
    // Qt stops reading from the connection once this much waits unread.
    reply->setReadBufferSize(MAX_PAGE_SIZE);
    // The transfer timeout only notices silence; a page that trickles in also ends in time.
    QTimer::singleShot(timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::readyRead, this, &UpdateCheck::read_available);
    connect(reply, &QNetworkReply::finished, this, &UpdateCheck::conclude);
}

// Runs for each readyRead and once more from conclude() for the rest. The size is checked before
// the bytes are copied, so received never grows beyond MAX_PAGE_SIZE.
void UpdateCheck::read_available()
{
    if (too_large)
        return;
    // The limit is 2097152 bytes: with 2097000 received, 152 more are still taken, while 153 mark
    // the page as too large.
    if (received.size() + reply->bytesAvailable() > MAX_PAGE_SIZE) {
        // The flag must be set before abort(), which emits finished and so runs conclude(). That
        // clears reply, hence the return without touching it again.
        too_large = true;
        reply->abort();
        return;
    }
    received += reply->readAll();
}

void UpdateCheck::conclude()
{
    const auto error = reply->error();
    // Bytes may still wait unread when the request ends. Taking them can itself set too_large, so
    // the flag is tested again below.
    if (!too_large && error == QNetworkReply::NoError)
        read_available();
    // Tested before the error code, because the abort() in read_available() also ends as a
    // cancelled operation and would otherwise be reported as an unreachable page.
    if (too_large) {
        spdlog::error("Update check failed: the product page is larger than {} bytes",
                      MAX_PAGE_SIZE);
        dialogs.show_error(UNREADABLE);
    } else if (error == QNetworkReply::OperationCanceledError
               || error == QNetworkReply::TimeoutError) {
        // A transfer timeout shows up as a cancelled operation.
        spdlog::error("Update check failed: no complete answer from {} within {} ms",
                      page.toString().toStdString(), timeout.count());
        dialogs.show_error(UNREACHABLE);
    } else if (error != QNetworkReply::NoError) {
        spdlog::error("Update check failed: {}", reply->errorString().toStdString());
        dialogs.show_error(UNREACHABLE);
    } else {
        answer(received);
    }
    // This method runs inside a signal of the reply, so both the reply and the check are deleted
    // later, from the event loop.
    reply->deleteLater();
    reply = nullptr;
    emit finished();
    deleteLater();
}

void UpdateCheck::answer(const QByteArray& page_text)
{
    const auto published
        = product_page::published_version(std::string_view(page_text.data(), page_text.size()));
    if (!published) {
        spdlog::error("Update check: no version found on the product page {}",
                      page.toString().toStdString());
        dialogs.show_error(UNREADABLE);
        return;
    }
    spdlog::info("Published version: {}", *published);
    if (!product_page::is_update(*published)) {
        dialogs.inform("Up to Date", "Already up to date");
        return;
    }
    const QString question = "New version is available: " + QString::fromStdString(*published)
        + "\n\nDo you want to go to the website and download the update?";
    if (dialogs.ask_yes_no("Update Available", question))
        QDesktopServices::openUrl(page);
}

// The owner becomes the Qt parent: if it is destroyed first, it deletes the check and no answer is
// shown.
UpdateCheck* check_for_updates(Dialogs& dialogs, QObject* owner, const QUrl& page,
                               std::chrono::milliseconds timeout)
{
    auto* check = new UpdateCheck(dialogs, page, timeout, owner);
    check->start();
    return check;
}
