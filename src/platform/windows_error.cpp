/*
 * Lets the system allocate the message, copies it, frees the system's buffer and trims the end
 * before converting to UTF-8.
 */
#include "platform/windows_error.h"

#include "platform/wide_text.h"

#include <string_view>
#include <windows.h>

std::string windows_error_message(unsigned long code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When no message is found the pointer stays null, which gives an empty text; LocalFree
    // accepts null.
    std::wstring message(text ? std::wstring_view(text, length) : std::wstring_view());
    LocalFree(text);
    while (!message.empty()
           && std::wstring_view(L" .\r\n").find(message.back()) != std::wstring_view::npos)
        message.pop_back();
    return wide_text::to_utf8(message);
}
