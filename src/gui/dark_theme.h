#pragma once

class QApplication;

// Fusion with a dark palette and the program's one style sheet, for every widget.
void apply_dark_theme(QApplication& application);
