// The eight skin textures the texture-coordinate maps point into. Each is painted in face space:
// texture column = distance from the face's middle line (1 skin pixel each), texture row = skin
// image row / 2, so features sit where they belong on the face (cheeks beside the mouth, ...).
#include <algorithm>
#include <cmath>

#include "art_character_geom.h"

namespace bake::chr {
namespace {

Rgba hex(std::uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1};
}
Rgba mix(Rgba a, Rgba b, double t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), 1};
}
Rgba mul(Rgba a, double k) {
    return {a.r * k, a.g * k, a.b * k, 1};
}
Rgba grey(double v) {
    return {v, v, v, 1};
}

double cell_hash(int x, int y, int k) {
    return hash01(x, y, 900u + static_cast<std::uint32_t>(k) * 7u);
}

// Distances to the nearest and second nearest jittered points of a grid of `size` pixels.
void voronoi(double x, double y, double size, double& f1, double& f2, std::uint32_t seed, double* vx = nullptr,
             double* vy = nullptr) {
    const int cx = static_cast<int>(std::floor(x / size)), cy = static_cast<int>(std::floor(y / size));
    f1 = f2 = 1e9;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const double px = (gx + 0.1 + 0.8 * cell_hash(gx, gy, static_cast<int>(seed))) * size;
            const double py = (gy + 0.1 + 0.8 * cell_hash(gy, gx, static_cast<int>(seed) + 1)) * size;
            const double d = std::hypot(x - px, y - py);
            if (d < f1) {
                f2 = f1;
                f1 = d;
                if (vx) *vx = x - px, *vy = y - py;
            } else if (d < f2) {
                f2 = d;
            }
        }
}

double groove(double d, double width) {
    return std::exp(-(d / width) * (d / width));
}

Rgba stone(double X, double Y) {
    const double dy = Y - kCy, rho = std::hypot(X, dy), ang = std::atan2(X, -dy), face = face_sdf(X, dy);
    double v = 0.82 + 0.2 * (fbm(X / 45, Y / 45, 1) - 0.5) + 0.08 * (noise(X / 2.5, Y / 2.5, 2) - 0.5);
    double p1, p2;
    voronoi(X, Y, 16, p1, p2, 5);
    if (p1 < 2.2)
        v -= 0.12 * (1 - p1 / 2.2) * smooth(0.6, 0.8, hash01(static_cast<int>(X / 16), static_cast<int>(Y / 16), 6));
    // Carved lines that follow the outline, so the face reads as a carved triangle: a border all
    // round, a second one inside it along the upper sides (it stops above the mouth), and three
    // rays from above the eye up into the apex between them. Nothing crosses the face or cuts
    // into the base. Each groove is dark with a lit lower lip.
    auto carve = [&v](double d, double w, double depth = 1) {
        v *= 1 - 0.55 * depth * groove(d, w);
        v += 0.14 * depth * groove(d - w * 1.3, w * 0.6);
    };
    carve(face + 26, 3.5);
    carve(face + 60, 3, smooth(60, 10, dy));
    for (double ray : {0.0, 0.4}) {
        const double off = rho * std::sin(ang - ray);
        if (rho > 200 && std::cos(ang - ray) > 0 && face < -70) carve(off, 2.6);
    }
    return grey(std::clamp(v, 0.0, 1.0));
}

Rgba steel(double X, double Y) {
    constexpr double kSeams[] = {0, 150, 252, 420, 512};
    int row = 0;
    while (row < 3 && Y > kSeams[row + 1]) ++row;
    const double t = (Y - kSeams[row]) / (kSeams[row + 1] - kSeams[row]);  // down one plate
    const double sheen = std::exp(-std::pow((t - 0.3) / 0.18, 2));         // a curved plate's shine
    // NOTE: the skin's backdrop is black, so the plates stay mid-steel, never near-black.
    Rgba c = mix(hex(0x232C46), hex(0x7C8CB0), 0.6 + 0.35 * fbm(X / 90, Y / 3, 11, 3) * (1 - t * 0.5));
    c = mix(c, hex(0xE8F0FF), 0.55 * sheen);
    const double neb = smooth(0.5, 0.75, fbm(X / 110, Y / 110, 12));
    c = mix(c, fbm(X / 60, Y / 60, 14) > 0.5 ? hex(0x8A4FFF) : hex(0x30C8FF), 0.35 * neb);  // nebula sheen
    double seam = 0;
    for (double sy : kSeams) seam = std::max(seam, groove(Y - sy, 2.5));
    if (Y < 252) seam = std::max(seam, groove(X - 128, 2.5));
    if (Y > 252) seam = std::max(seam, groove(X - 196, 2.5));
    c = mul(c, 1 - 0.7 * seam);
    for (double sy : {150.0, 252.0, 420.0}) {  // rivets beside the seams
        const double rx = std::fmod(X + 6, 30) - 15, ry = Y - sy - 10;
        const double d = std::hypot(rx, ry);
        if (d < 5) c = mix(c, grey(d < 3.5 && rx + ry < 0 ? 1.0 : 0.25), 0.9);
    }
    const double star = hash01(static_cast<int>(X / 3), static_cast<int>(Y / 3), 13);
    if (star > 0.996) c = mix(c, grey(1), 0.8);
    return c;
}

Rgba ogre(double X, double Y) {
    const double wx = X + 14 * (fbm(X / 50, Y / 50, 24) - 0.5), wy = Y + 14 * (fbm(Y / 50, X / 50, 25) - 0.5);
    double f1, f2, vx = 0, vy = 0;
    voronoi(wx, wy, 26, f1, f2, 21, &vx, &vy);
    const double r = std::min(1.0, f1 / 18);
    const double lit = -(vx * 0.6 + vy * 0.8) / std::max(f1, 1.0) * r;  // light from the upper left
    const double crease = groove(f2 - f1, 2.6);
    double v = 0.7 + 0.16 * (1 - r * r) + 0.14 * lit - 0.34 * crease + 0.08 * (fbm(X / 20, Y / 20, 22) - 0.5);
    double w1, w2;
    voronoi(X, Y, 80, w1, w2, 23);
    if (w1 < 8) v = lerp(v, 0.98 - w1 / 16, 0.75);  // warts
    return grey(v);
}

Rgba bricks(double X, double Y) {
    const int row = static_cast<int>(std::floor(Y / 40));
    const double bx = std::fmod(X + (row % 2 ? 36 : 0) + 720, 72), by = std::fmod(Y, 40);
    const double mortar = std::max(groove(std::min(bx, 72 - bx), 2.5), groove(std::min(by, 40 - by), 2.5));
    Rgba c = by < 12 ? mix(hex(0xFFF0A0), hex(0xF4BC34), by / 12) : mix(hex(0xF4BC34), hex(0xB47810), (by - 12) / 28);
    c = mul(c, 0.9 + 0.2 * fbm(X / 14, Y / 14, 31 + row));
    const double glint = noise(X / 5, Y / 5, 32);
    if (glint > 0.93 && by < 20) c = mix(c, grey(1), (glint - 0.93) * 12);
    return mix(c, hex(0x5C3A0C), mortar);
}

Rgba quills(double X, double Y) {
    const double along = Y * 0.8 + X * 0.6, across = X * 0.8 - Y * 0.6;
    const double strand = fbm(along / 90, across / 7, 41, 3);
    Rgba c = mix(hex(0x0E3CB8), hex(0x3A86FF), smooth(0.3, 0.7, strand));
    const double tip = smooth(0.55, 0.75, std::fmod(along / 60 + fbm(across / 20, 0, 42), 1.0));
    c = mix(c, hex(0x7FB8FF), 0.35 * tip);
    const double mx = X / 122, my = (Y - kCy - 132) / 80;
    const double muzzle = smooth(1.0, 0.94, std::hypot(mx, my));
    return mix(c, mix(hex(0xF6C08E), hex(0xFFDDB8), smooth(1, 0.2, std::hypot(mx, my))), muzzle);
}

Rgba ice(double X, double Y) {
    double f1, f2;
    voronoi(X, Y, 34, f1, f2, 51);
    Rgba c = mix(hex(0x8FDDF8), hex(0xEFFEFF), fbm(X / 50, Y / 50, 52));
    c = mix(c, hex(0x5CC4EE), 0.45 * smooth(0.3, 0.0, f2 - f1 - 18) * smooth(0.5, 0.7, fbm(X / 60, Y / 60, 53)));
    c = mix(c, grey(1), 0.8 * groove(f2 - f1, 1.6));                         // bright facet edges
    c = mix(c, grey(1), 0.5 * smooth(0.62, 0.8, fbm(X / 9, Y / 9, 54, 3)));  // frost
    return c;
}

Rgba cloud(double X, double Y) {
    Rgba c = mix(hex(0x9ED6FF), hex(0xD9F0FF), Y / 512);
    const double n = fbm(X / 70, Y / 60, 61);
    const double puff = smooth(0.5, 0.56, n);
    const double under = smooth(0.56, 0.5, fbm(X / 70, (Y - 10) / 60, 61));
    c = mix(c, mix(grey(1), hex(0xFFCFEA), 0.6 * under), puff);
    return c;
}

Rgba fur(double X, double Y) {
    const double strand = fbm(X / 3.5, Y / 14, 71, 3);
    Rgba c = mix(hex(0xF2B40C), hex(0xFFE04A), smooth(0.3, 0.7, strand));
    const double ch = std::hypot(X - 150, Y - 438);  // the round red cheeks
    if (ch < 34) {
        Rgba cheek = mix(hex(0xFF5A3A), hex(0xD8201C), ch / 34);
        if (std::hypot(X - 142, Y - 428) < 9) cheek = mix(cheek, grey(1), 0.6);
        c = mix(c, cheek, smooth(34, 31, ch));
    }
    return c;
}

// Frame order: stone, steel, ogre hide, bricks, quills, ice, cloud, fur.
constexpr Rgba (*kSkins[8])(double, double) = {stone, steel, ogre, bricks, quills, ice, cloud, fur};

}  // namespace

void add_skin_art(Catalogue& c) {
    SpriteSpec s;
    s.name = "sRizadozezaSkin";
    s.frames = 8;
    s.w = s.h = 256;
    s.trim = false;
    s.draw = [](cairo_t* cr, int f, int w, int h) {
        pixels(cr, w, h, [f](double x, double y, double) { return kSkins[f % 8](x, 2 * y); });
    };
    c.sprites.push_back(s);
}

}  // namespace bake::chr
