#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <vector>

// Takes the place of the browser and the mail client while it lives: every address the program
// opens with QDesktopServices, in the given schemes, lands in opened.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit UrlCatcher(QStringList schemes = {"http", "https", "mailto"});
    ~UrlCatcher() override;

    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url);

private:
    QStringList schemes;
};
