/*
 * Assembles a mailto link from a fixed subject and a body naming the version, with the system name
 * deciding line breaks and encoding.
 */
#include "core/bug_report.h"

#include "core/config.h"

namespace {

std::string percent_encoded(const std::string& text)
{
    static constexpr char hex_digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        // Without the unsigned cast, a byte above 0x7F could be negative and index outside
        // hex_digits.
        const auto byte = static_cast<unsigned char>(character);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '_' || byte == '.' || byte == '-'
            || byte == '~' || byte == '/';
        if (kept) {
            encoded += character;
        } else {
            // The high four bits come first: a carriage return, 0x0D, becomes "%0D" and a space
            // "%20".
            encoded += '%';
            encoded += hex_digits[byte >> 4];
            encoded += hex_digits[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace

std::string bug_report_link(const std::string& system)
{
    const bool windows = system == "Windows";
    const std::string line_break = windows ? "\r\n" : "\n";
    const std::string subject = "[Bug Report] for Quillby";
    const std::string body = "Hello," + line_break + line_break
        + "I wanted to provide feedback for the Quillby " + std::string(config::VERSION) + "."
        + line_break + line_break
        + "[Your feedback here, include any relevant information, steps to reproduce, "
          "screenshots]";
    // Only the body is passed to the encoder, since encoding the whole link would also turn its
    // "?", "&" and "=" separators into data.
    return "mailto:" + std::string(config::SUPPORT_EMAIL) + "?subject=" + subject
        + "&body=" + (windows ? percent_encoded(body) : body);
}
