#pragma once

#include "core/save_data.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>

class QApplication;
class SaveFile;

// Checks that the resource files are all there, builds the application and its window on the
// program's save file and runs the event loop until the window is closed. The save file is read
// while the application is made; `before_window`, when given, runs once it is made. A missing
// resource file, and errors from building the window or from its event handlers, are thrown on
// to the caller.
void start_mainloop(int& argc, char** argv, std::shared_ptr<SaveFile> save_file,
                    const std::function<void(QApplication&)>& before_window = {});

// Builds the window on `save_file` (with what `save_file_read` read of it, when valid), listens
// for second starts and runs the application's event loop until the window is closed.
void run_window(QApplication& application, std::shared_ptr<SaveFile> save_file,
                std::future<std::optional<SaveData>> save_file_read = {});

// In a copy refused because another one runs: asks that copy to bring its window forward.
void ask_running_copy_to_show(int& argc, char** argv);
