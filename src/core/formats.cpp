// Number and time formats. cost2kmb and kmbcost share one unit table so that the shown price and
// the charged price always agree.
#include "core/formats.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Formats numbers mostly by cutting digits off; zoqformat alone lets printf round. cost2kmb and
// kmbcost each take the first unit the value reaches and floor to tenths of it, one giving text
// and the other a number.
struct Unit {
    double size;  // 1 unit
    double step;  // one tenth of a unit: the digit shown after the point
    const char* suffix;
};
// Largest first, since both loops stop at the first unit that fits; with K first, 5000000 would
// read "5000K".
constexpr std::array<Unit, 3> kUnits{{{1e9, 1e8, "B"}, {1e6, 1e5, "M"}, {1e3, 1e2, "K"}}};

std::string whole(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
    return buf;
}

std::string two_digits(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

}  // namespace

DottedNumber intdots(std::int64_t v) {
    char digits[20];
    const std::size_t n =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v < 0 ? 0 : v).ptr - digits);
    // Length of the leading group, 1 to 3: seven digits give 1, six give 3, so no dot ever comes
    // first.
    const std::size_t lead = n % 3 == 0 ? 3 : n % 3;
    DottedNumber out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= lead && (i - lead) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

std::string cost2kmb(double v) {
    for (const Unit& u : kUnits) {
        if (v < u.size) continue;
        const double n = std::floor(v / u.size);
        // For 2125, n is 2 and 21 tenths less 20 leaves 1, giving "2.1K"; 2050 leaves 0 and reads
        // "2K".
        const double d = std::floor(v / u.step) - 10 * n;
        std::string text = whole(n);
        if (d >= 1) text += "." + whole(d);
        return text + u.suffix;
    }
    return whole(v);
}

double kmbcost(double v) {
    for (const Unit& u : kUnits)
        if (v >= u.size) return std::floor(v / u.step) * u.step;
    return v;
}

std::string zoqformat(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string text = buf;
    if (text.size() >= 2 && text.back() == '0') text.resize(text.size() - 2);
    return text;
}

std::string time_smh(double v) {
    const long long total = v > 0 ? static_cast<long long>(std::floor(v)) : 0;
    const long long h = total / 3600, m = total / 60 % 60, sec = total % 60;
    std::string text = two_digits(sec);
    // Minutes stay once there are hours, even at zero: 3600 gives "1:00:00".
    if (m > 0 || h > 0) text = two_digits(m) + ":" + text;
    if (h > 0) text = std::to_string(h) + ":" + text;
    return text;
}
