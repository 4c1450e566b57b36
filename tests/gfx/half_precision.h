// A fragment program as a phone's half-precision GPU runs it. Desktop drivers compute mediump at
// full precision, so a constant or an intermediate that fp16 cannot hold (an epsilon of 1e-10, a
// page coordinate of a 2048 texture) passes there and fails on a phone. as_half_precision()
// rewrites a mediump program so that every float it reads (constants, inputs, uniforms) and every
// one it stores (declarations, assignments, returns) goes through a rounding to fp16; programs
// declared highp, and values declared highp in a mediump program, are left as they are.
//   std::string src = as_half_precision(read("shader_hueshift.frag"));  // then compile src
#pragma once
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace half_precision {

// x rounded to the nearest fp16 value (ties to even, subnormals kept, beyond 65504 infinite).
inline double round_half(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    const double a = std::fabs(x);
    const int e = std::max(std::ilogb(a), -14);  // below 2^-14 the spacing stays that of subnormals
    const double ulp = std::ldexp(1.0, e - 10);
    const double r = std::nearbyint(a / ulp) * ulp;
    if (r > 65504) return std::copysign(std::numeric_limits<double>::infinity(), x);
    return std::copysign(r, x);
}

namespace detail {

inline bool ident_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Every float literal of `line` replaced by its fp16 value (integers stay: they are not floats).
inline std::string round_literals(const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        const bool starts = std::isdigit(static_cast<unsigned char>(c)) ||
                            (c == '.' && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])));
        if (!starts || (i > 0 && (ident_char(line[i - 1]) || line[i - 1] == '.'))) {
            out += c, ++i;
            continue;
        }
        std::size_t j = i;
        bool is_float = false;
        while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == '.')) {
            is_float |= line[j] == '.';
            ++j;
        }
        if (j < line.size() && (line[j] == 'e' || line[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < line.size() && (line[k] == '+' || line[k] == '-')) ++k;
            if (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) {
                is_float = true;
                j = k;
                while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
            }
        }
        const std::string lit = line.substr(i, j - i);
        if (!is_float || (j < line.size() && ident_char(line[j]))) {  // an int, or a suffix
            out += lit;
        } else {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.9e", round_half(std::strtod(lit.c_str(), nullptr)));
            out += buf;  // NOTE: an fp16 infinity prints as "inf": the program then fails to build
        }
        i = j;
    }
    return out;
}

// `text` split at its top-level commas (outside brackets).
inline std::vector<std::string> split_top(const std::string& text) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : text) {
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Each use of an input or uniform `name` (with its index, if any) after its declaration, rounded.
inline std::string round_reads(const std::string& line, const std::set<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (!ident_char(line[i]) || (i > 0 && (ident_char(line[i - 1]) || line[i - 1] == '.'))) {
            out += line[i++];
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && ident_char(line[j])) ++j;
        const std::string word = line.substr(i, j - i);
        if (!names.count(word)) {
            out += word, i = j;
            continue;
        }
        if (j < line.size() && line[j] == '[') {
            const std::size_t close = line.find(']', j);
            if (close != std::string::npos) j = close + 1;
        }
        out += "h16(" + line.substr(i, j - i) + ")";
        i = j;
    }
    return out;
}

}  // namespace detail

// The program `src` with its mediump floats rounded to fp16 as described at the top; a program
// without "precision mediump float;" comes back unchanged. It knows the shapes of statement the
// game's programs use, one a line; a statement of another shape is left unrounded.
inline std::string as_half_precision(const std::string& src) {
    using namespace detail;
    const std::string precision = "precision mediump float;";
    if (src.find(precision) == std::string::npos) return src;
    static const std::regex io_decl(
        R"(^\s*(?:flat\s+)?(?:in|uniform)\s+(?:mediump\s+)?(?:float|vec[234])\s+(\w+)\s*(?:\[\w+\])?\s*;)");
    static const std::regex decl(R"(^(\s*)(const\s+)?(float|vec[234])\s+(.*);\s*$)");
    static const std::regex assign(R"(^(\s*)(\w+)((?:\.[xyzwrgba]+)?)\s*([-+*/]?)=\s*(.*);\s*$)");
    static const std::regex ret(R"(^(\s*)return\s+(.+);\s*$)");
    static const std::regex func(R"(^(\w+)\s+\w+\s*\(([^)]*)\)\s*\{?\s*$)");
    static const std::regex param(R"((float|vec[234])\s+(\w+))");
    static const std::regex float_type("float|vec[234]");
    std::set<std::string> floats{"o_colour"}, reads;
    bool float_function = false;
    std::ostringstream out;
    std::istringstream in(src);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find("//"));
        if (line.find(precision) != std::string::npos) {
            // NOTE: unpackHalf2x16(packHalf2x16()) is the fp16 rounding GLSL ES 3.00 has built in.
            out << "precision highp float;\n"
                   "float h16(float x) { return unpackHalf2x16(packHalf2x16(vec2(x, 0.0))).x; }\n"
                   "vec2 h16(vec2 v) { return unpackHalf2x16(packHalf2x16(v)); }\n"
                   "vec3 h16(vec3 v) { return vec3(h16(v.xy), h16(v.z)); }\n"
                   "vec4 h16(vec4 v) { return vec4(h16(v.xy), h16(v.zw)); }\n";
            continue;
        }
        const bool high = line.find("highp") != std::string::npos;
        if (line.rfind("#", 0) == 0 || high) {
            out << line << '\n';
            continue;
        }
        if (std::regex_search(line, m, io_decl)) {
            reads.insert(m[1]);
            out << line << '\n';
            continue;
        }
        std::string body = round_reads(round_literals(line), reads);
        if (std::regex_match(body, m, func)) {
            float_function = std::regex_match(std::string(m[1]), float_type);
            const std::string params = m[2];
            for (std::sregex_iterator p(params.begin(), params.end(), param), e; p != e; ++p) floats.insert((*p)[2]);
        } else if (std::regex_match(body, m, decl)) {
            // NOTE: a constant keeps its (rounded) literal form: GLSL wants constant initialisers.
            std::string joined;
            for (const std::string& part : split_top(m[4])) {
                const std::size_t eq = part.find('=');
                std::string name = part.substr(0, eq);
                name.erase(0, name.find_first_not_of(' '));
                name.erase(name.find_last_not_of(' ') + 1);
                floats.insert(name);
                joined +=
                    (joined.empty() ? "" : ", ") +
                    (eq == std::string::npos || m[2].matched ? part : name + " = h16(" + part.substr(eq + 1) + ")");
            }
            body = std::string(m[1]) + std::string(m[2]) + std::string(m[3]) + " " + joined + ";";
        } else if (std::regex_match(body, m, assign) && floats.count(m[2])) {
            const std::string lhs = std::string(m[2]) + std::string(m[3]);
            const std::string rhs =
                m[4].length() ? lhs + " " + std::string(m[4]) + " (" + std::string(m[5]) + ")" : std::string(m[5]);
            body = std::string(m[1]) + lhs + " = h16(" + rhs + ");";
        } else if (std::regex_match(body, m, ret) && float_function) {
            body = std::string(m[1]) + "return h16(" + std::string(m[2]) + ");";
        }
        out << body << '\n';
    }
    return out.str();
}

}  // namespace half_precision
