// The backend chosen by a setting, and what both backends share.
#include "db.h"

#include <charconv>

namespace lb {

// Reads typed cells out of a result, rewrites placeholders for PostgreSQL and picks a backend by
// the setting's prefix. num builds on str, so a NULL throws for both, and these errors are marked
// as not worth a retry.
const std::string& Rows::str(std::size_t r, std::size_t c) const {
    const auto& v = rows.at(r).at(c);
    if (!v) throw DbError("unexpected NULL in a result", false);
    return *v;
}

std::int64_t Rows::num(std::size_t r, std::size_t c) const {
    const std::string& s = str(r, c);
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be one number: "12a" stops early and an empty string fails, so both
    // throw.
    if (ec != std::errc() || end != s.data() + s.size()) throw DbError("a number column holds text", false);
    return out;
}

// Quoted text is copied as it stands: "a='?' AND b=?" becomes "a='?' AND b=$1". A doubled quote
// closes and reopens the quoting, which leaves the state right.
std::string number_placeholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            if (c == quote) quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += '$';
            out += std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

std::unique_ptr<Db> open_db(const std::string& setting) {
    if (setting.rfind("sqlite:", 0) == 0) return open_sqlite(setting.substr(7));
    if (setting.rfind("postgres:", 0) == 0) return open_postgres(setting.substr(9));
    throw DbError("the database setting must start with sqlite: or postgres:", false);
}

}  // namespace lb
