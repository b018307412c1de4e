#pragma once

// Builds the application and its window and runs the event loop until the window is closed.
// Errors from building the window or from its event handlers are thrown on to the caller.
void start_mainloop(int& argc, char** argv);
