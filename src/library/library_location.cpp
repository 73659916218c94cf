#include "library/library_location.h"

#include <algorithm>
#include <vector>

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
    std::string_view key = location.substr(0, eq);
    while (!key.empty() && (key.front() == ' ' || key.front() == '\t'))
        key.remove_prefix(1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
        key.remove_suffix(1);
    for (std::string_view k : {"service", "host", "hostaddr", "dbname", "port", "user", "password", "sslmode"})
        if (key == k)
            return true;
    return false;
}

namespace {

struct Hidden {
    std::string shown;
    std::vector<std::string> passwords; // as written, and decoded where that differs
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void keep(Hidden& h, std::string_view written, const std::string& decoded)
{
    if (!written.empty())
        h.passwords.emplace_back(written);
    if (!decoded.empty() && decoded != written)
        h.passwords.push_back(decoded);
}

Hidden hide(std::string_view location);

// postgresql://user:secret@host:port/db?password=secret&...: the user's ':' part and every
// parameter whose key, decoded, is "password".
Hidden hideUri(std::string_view uri)
{
    Hidden h;
    const size_t from = uri.find("://") + 3;
    size_t end = uri.find_first_of("/?", from);
    if (end == std::string_view::npos)
        end = uri.size();
    std::string_view authority = uri.substr(from, end - from);
    std::string shownAuthority(authority);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = authority.substr(0, at);
        if (const size_t colon = user.find(':'); colon != std::string_view::npos) {
            keep(h, user.substr(colon + 1), percentDecoded(user.substr(colon + 1)));
            shownAuthority = std::string(user.substr(0, colon)) + std::string(authority.substr(at));
        }
    }
    h.shown = std::string(uri.substr(0, from)) + shownAuthority;
    std::string_view rest = uri.substr(end);
    const size_t q = rest.find('?');
    h.shown += std::string(rest.substr(0, q));
    if (q == std::string_view::npos)
        return h;
    std::string params;
    std::string_view query = rest.substr(q + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view param = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const size_t eq = param.find('=');
        const std::string key = percentDecoded(param.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : param.substr(eq + 1);
        if (key == "password") {
            keep(h, value, percentDecoded(value));
            continue;
        }
        params += (params.empty() ? "" : "&") + std::string(param);
    }
    if (!params.empty())
        h.shown += "?" + params;
    return h;
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// "key=value key = 'a \' value'" as libpq reads it: the password pair left out, the others as
// written; a dbname that is itself a connection is looked into.
Hidden hideKeywords(std::string_view text)
{
    Hidden h;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && blank(text[i]))
            ++i;
        if (i >= n)
            break;
        const size_t start = i;
        while (i < n && text[i] != '=' && !blank(text[i]))
            ++i;
        const std::string_view key = text.substr(start, i - start);
        while (i < n && blank(text[i]))
            ++i;
        if (i < n && text[i] == '=')
            ++i;
        while (i < n && blank(text[i]))
            ++i;
        const size_t valueStart = i;
        const bool quoted = i < n && text[i] == '\'';
        if (quoted)
            ++i;
        std::string value;
        for (; i < n; ++i) {
            if (text[i] == '\\' && i + 1 < n) {
                value += text[++i]; // the next character, whatever it is, belongs to the value
                continue;
            }
            if (quoted ? text[i] == '\'' : blank(text[i]))
                break;
            value += text[i];
        }
        if (quoted && i < n)
            ++i;
        const std::string_view written = text.substr(valueStart, i - valueStart);
        std::string pair(text.substr(start, i - start));
        if (key == "password") {
            keep(h, written, value);
            keep(h, value, value);
            continue;
        }
        if (key == "dbname" && isServerLocation(value)) {
            Hidden inner = hide(value);
            if (!inner.passwords.empty()) {
                h.passwords.insert(h.passwords.end(), inner.passwords.begin(), inner.passwords.end());
                std::string quotedInner = "'";
                for (char c : inner.shown)
                    quotedInner += (c == '\'' || c == '\\') ? std::string("\\") + c : std::string(1, c);
                pair = "dbname=" + quotedInner + "'";
            }
        }
        h.shown += (h.shown.empty() ? "" : " ") + pair;
    }
    return h;
}

// Lines of a service file ("[office]", "password=top secret"): a value runs to the line's end.
Hidden hideServiceLines(std::string_view text)
{
    Hidden h;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl == std::string_view::npos ? text.size() : nl + 1);
        text.remove_prefix(line.size());
        size_t i = 0;
        while (i < line.size() && blank(line[i]))
            ++i;
        const size_t eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view() : line.substr(i, eq - i);
        while (!key.empty() && blank(key.back()))
            key.remove_suffix(1);
        if (key == "password") {
            std::string_view value = line.substr(eq + 1);
            while (!value.empty() && blank(value.front()))
                value.remove_prefix(1);
            while (!value.empty() && blank(value.back()))
                value.remove_suffix(1);
            keep(h, value, std::string(value));
            continue;
        }
        h.shown += std::string(line);
    }
    return h;
}

Hidden hide(std::string_view location)
{
    if (startsWith(location, "postgresql://") || startsWith(location, "postgres://"))
        return hideUri(location);
    if (location.find('\n') != std::string_view::npos)
        return hideServiceLines(location);
    if (isServerLocation(location))
        return hideKeywords(location);
    return {std::string(location), {}};
}

} // namespace

std::string withoutPassword(std::string_view location, bool* removed)
{
    Hidden h = hide(location);
    if (removed)
        *removed = !h.passwords.empty();
    return h.shown;
}

bool holdsPassword(std::string_view location)
{
    return !hide(location).passwords.empty();
}

std::string withoutPasswordOf(std::string text, std::string_view location)
{
    std::vector<std::string> passwords = hide(location).passwords;
    // The longest first, so a password inside another is not left half shown.
    std::sort(passwords.begin(), passwords.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    for (const std::string& p : passwords)
        for (size_t at = text.find(p); !p.empty() && at != std::string::npos; at = text.find(p, at + 3))
            text.replace(at, p.size(), "***");
    return text;
}

static ConnectionNotice& notices()
{
    static ConnectionNotice n;
    return n;
}

void setConnectionNotice(ConnectionNotice notice)
{
    notices() = std::move(notice);
}

const ConnectionNotice& connectionNotice()
{
    return notices();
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
