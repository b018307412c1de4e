#pragma once

#include <QString>
#include <string_view>

// The program's texts and settings are UTF-8 string views; Qt wants QString.
inline QString qt_text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
