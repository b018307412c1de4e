#pragma once

class QString;
class QWidget;

// Makes a message that appears for a while (a verdict, a notice) a notification for assistive
// technology, named by its text, so a screen reader speaks it when it shows, without the focus
// moving there. Call while building the message, before it is first shown.
void announce(QWidget& message, const QString& text);
