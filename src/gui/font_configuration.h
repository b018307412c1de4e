#pragma once

// Loads the system's font configuration (fontconfig's, where Qt uses it), which Qt otherwise loads
// on the main thread when the window first measures a text. Safe on any thread and at any time:
// whoever comes second finds it loaded. Does nothing on systems without fontconfig.
void load_font_configuration();
