#include "library/library_location.h"

namespace tarvelon::surveys {
namespace {

PasswordPrompt& prompt()
{
    static PasswordPrompt p;
    return p;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

bool isServerLocation(std::string_view location)
{
    if (startsWith(location, "postgresql://") || startsWith(location, "postgres://"))
        return true;
    // Connection keywords: "service=NAME", "host=... dbname=...", never a file name with '='
    // in it, which has no keyword of libpq's before its first '='.
    const size_t eq = location.find('=');
    if (eq == std::string_view::npos)
        return false;
    const std::string_view key = location.substr(0, eq);
    for (std::string_view k : {"service", "host", "hostaddr", "dbname", "port", "user"})
        if (key == k)
            return true;
    return false;
}

std::string withoutPassword(std::string_view location)
{
    std::string out(location);
    if (!isServerLocation(location))
        return out;
    if (startsWith(location, "postgres")) {
        // postgresql://user:secret@host/...: the part between the user's ':' and the '@'.
        const size_t from = out.find("://") + 3;
        const size_t at = out.find('@', from);
        const size_t slash = out.find('/', from);
        if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
            const size_t colon = out.find(':', from);
            if (colon != std::string::npos && colon < at)
                out.erase(colon, at - colon);
        }
    }
    // "password=..." as a keyword or a URI parameter, up to the next blank or '&'.
    for (size_t p = out.find("password="); p != std::string::npos; p = out.find("password=", p + 1)) {
        if (p > 0 && out[p - 1] != ' ' && out[p - 1] != '?' && out[p - 1] != '&')
            continue;
        const size_t end = out.find_first_of(" &", p);
        out.erase(p, (end == std::string::npos ? out.size() : end) - p);
        while (p < out.size() && (out[p] == ' ' || out[p] == '&'))
            out.erase(p, 1);
        if (p == out.size() && p > 0 && (out[p - 1] == '?' || out[p - 1] == '&' || out[p - 1] == ' '))
            out.erase(p - 1, 1);
    }
    return out;
}

void setPasswordPrompt(PasswordPrompt p)
{
    prompt() = std::move(p);
}

const PasswordPrompt& passwordPrompt()
{
    return prompt();
}

} // namespace tarvelon::surveys
