// Appending JSON values to a text kept from one write to the next, for the files written every few
// seconds (the save, the leaderboard stand-in's): no tree, so nothing is allocated once the text
// has its room. Numbers come out as nlohmann::json writes them, so these files read the same.
#pragma once
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// A whole number plainly.
inline void append_json_number(std::string& out, std::integral auto v) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
// A real number in its shortest round-trip form, with ".0" when it looks whole; NaN and the
// infinities as null.
inline void append_json_number(std::string& out, double v) {
    char buf[64];
    if (std::isfinite(v))
        out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, v));
    else
        out.append("null");
}
// A string in quotes, escaped as nlohmann::json escapes it (bytes from 0x80 are kept as they are).
inline void append_json_string(std::string& out, std::string_view s) {
    out.push_back('"');
    for (const char c : s) {
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out.append(buf);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}
