/*
 * Registers itself as Qt's handler for each given scheme, collects the addresses that arrive, and
 * unregisters when destroyed.
 */
#include "url_catcher.h"

#include <QDesktopServices>

UrlCatcher::UrlCatcher(QStringList schemes)
    : schemes(std::move(schemes))
{
    // Needs this->, as the parameter of the same name has been moved from.
    for (const QString& scheme : this->schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlCatcher::open(const QUrl& url)
{
    opened.push_back(url);
}
