#pragma once

// Opens a prepared bug-report e-mail in the mail client: the Help menu's entry and every page's
// report button.
void report_bug();
