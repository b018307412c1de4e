#pragma once

#include "core/config.h"
#include "gui/qt_text.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <chrono>

class Dialogs;
class QNetworkReply;

// One look at the product page for a newer version. The request runs while the window stays
// usable; the answer is a question (a different version is published), an information box (the
// same version) or, when the page cannot be fetched or read, one error box that says so and a log
// line: the learner asked, so silence would look like a check that never ran. Deletes itself
// once finished.
class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT {10000};
    // A product page is a few kilobytes; a larger answer is not read to its end.
    static constexpr qint64 MAX_PAGE_SIZE = 2 * 1024 * 1024;

    UpdateCheck(Dialogs& dialogs, QUrl page, std::chrono::milliseconds timeout, QObject* parent);
    ~UpdateCheck() override;

    void start();

signals:
    void finished();

private:
    void read_available();
    void conclude();
    void answer(const QByteArray& page_text);

    Dialogs& dialogs;
    QUrl page;
    std::chrono::milliseconds timeout;
    QNetworkAccessManager network;
    QNetworkReply* reply = nullptr;
    QByteArray received;
    bool too_large = false;
};

// Starts an update check owned by owner and returns it (it deletes itself when finished).
UpdateCheck* check_for_updates(Dialogs& dialogs, QObject* owner,
                               const QUrl& page = QUrl(qt_text(config::PRODUCT_PAGE_URL)),
                               std::chrono::milliseconds timeout = UpdateCheck::DEFAULT_TIMEOUT);
