// The board as a page a phone's browser shows: no script, no outside resource, every name escaped.
#include "api.h"

namespace lb {

// Builds the whole board page as one string: board_page writes a fixed head, then either a notice
// or a table with one row per BoardRow, passing each name through html_escape on the way. Ranks
// come from a row's position alone, so the caller must hand the rows over already sorted.
std::string html_escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Each source character is looked at once, so the ampersand that starts an entity is not
        // escaped again. Bytes of a multi-byte UTF-8 character match no case and pass through
        // unchanged.
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string board_page(const std::vector<BoardRow>& rows) {
    std::string h =
        "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>FIZZARO leaderboard</title><style>"
        "body{font-family:sans-serif;background:#111;color:#eee;margin:0 auto;max-width:36em;padding:1em}"
        "h1{font-size:1.4em}table{width:100%;border-collapse:collapse}"
        "td,th{padding:.3em .5em;border-bottom:1px solid #333;text-align:left}td.n{text-align:right}"
        "</style></head><body><h1>MOST ZOQ REKTERS</h1>\n";
    if (rows.empty()) {
        h += "<p>No verified scores yet.</p>\n";
    } else {
        h += "<table><tr><th>#</th><th>Player</th><th>LOOMINATIS</th></tr>\n";
        int i = 0;
        for (const BoardRow& r : rows) {
            // The counter goes up before it is printed, so the first row is 1, and rows with equal
            // scores still get different numbers.
            h += "<tr><td class=\"n\">" + std::to_string(++i) + "</td><td>" + html_escape(r.name) +
                 "</td><td class=\"n\">" + std::to_string(r.score) + "</td></tr>\n";
        }
        h += "</table>\n";
    }
    h += "<p>Every score here was replayed from the player's own taps.</p></body></html>\n";
    return h;
}

}  // namespace lb
