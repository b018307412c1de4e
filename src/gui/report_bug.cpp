#include "gui/report_bug.h"

#include "core/bug_report.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

void report_bug()
{
    // Tolerant parsing keeps the raw body of non-Windows links; it encodes only for transport.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(bug_report_link()), QUrl::TolerantMode));
}
