#pragma once

#include <QApplication>

// The application object of a real run. An error thrown inside an event handler ends the event
// loop, like one caught by a handler's guard, and is thrown again by rethrow_escaped_error, so
// start-up sees it and cleans up.
class QuillbyApplication : public QApplication
{
public:
    QuillbyApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    void rethrow_escaped_error();
};
