#pragma once

#include <string>

// The system's own sentence for a Windows error code or HRESULT, in UTF-8 and without the final
// full stop; empty when the system has none. (The standard library's system_category() reads
// Windows codes as C library error numbers.)
std::string windows_error_message(unsigned long code);
