#pragma once

#include <memory>

class QApplication;
class SaveFile;

// Checks that the resource files are all there, builds the application and its window on the
// program's save file and runs the event loop until the window is closed. A missing resource
// file, and errors from building the window or from its event handlers, are thrown on to the
// caller.
void start_mainloop(int& argc, char** argv, std::shared_ptr<SaveFile> save_file);

// Builds the window on `save_file`, listens for second starts and runs the application's event
// loop until the window is closed.
void run_window(QApplication& application, std::shared_ptr<SaveFile> save_file);

// In a copy refused because another one runs: asks that copy to bring its window forward.
void ask_running_copy_to_show(int& argc, char** argv);
