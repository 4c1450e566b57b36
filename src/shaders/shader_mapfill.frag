#version 300 es
// Map fill: draws a texture-coordinate map sprite (a lid, the mouth) into the skin image, in the
// maps' packing (u and v to 12 bits each, see map_uv). The sprites are stored coarser than the
// skin image, so a pixel falls between texels: a plain linear read would mix the packed bits into
// nonsense, so the texels around it are decoded, mixed, and packed again. Premultiplied out, like
// every drawing: a pixel under the shape's soft edge keeps only its top bits (map_uv).
// NOTE: map_uv and read_map are the same as shader_texmap's, which reads the skin image.
precision highp float;
in highp vec2 v_uv;
in vec4 v_colour;
uniform highp sampler2D u_tex;
out vec4 o_colour;

// The coordinate a map texel holds (12 bits each of u and v: the top 8 in R and G, the low 4 of
// each in B). An edge texel (alpha below 1) is premultiplied and its low bits are lost to the
// blend: its top bits stand for the middle of their step.
vec2 map_uv(vec4 t) {
    vec4 b = floor(t * 255.0 + 0.5);
    if (b.a >= 255.0) {
        float lu = floor(b.b / 16.0);
        return (b.rg * 16.0 + vec2(lu, b.b - 16.0 * lu)) / 4095.0;
    }
    return b.a > 0.0 ? (floor(b.rg / b.a * 255.0 + 0.5) * 16.0 + 8.0) / 4095.0 : vec2(0.0);
}

// The map read at `at` as a linear filter would read a plain image: the four texels around it
// decoded, their coordinates mixed by distance and alpha. Returns u, v and the alpha there.
vec3 read_map(highp sampler2D m, vec2 at) {
    ivec2 size = textureSize(m, 0);
    vec2 p = at * vec2(size) - 0.5;
    vec2 f = fract(p);
    ivec2 c = ivec2(floor(p)), top = size - 1;
    vec4 t00 = texelFetch(m, clamp(c, ivec2(0), top), 0);
    vec4 t10 = texelFetch(m, clamp(c + ivec2(1, 0), ivec2(0), top), 0);
    vec4 t01 = texelFetch(m, clamp(c + ivec2(0, 1), ivec2(0), top), 0);
    vec4 t11 = texelFetch(m, clamp(c + ivec2(1, 1), ivec2(0), top), 0);
    vec4 w = vec4((1.0 - f.x) * (1.0 - f.y), f.x * (1.0 - f.y), (1.0 - f.x) * f.y, f.x * f.y) *
             vec4(t00.a, t10.a, t01.a, t11.a);
    float a = w.x + w.y + w.z + w.w;
    vec2 uv = w.x * map_uv(t00) + w.y * map_uv(t10) + w.z * map_uv(t01) + w.w * map_uv(t11);
    return vec3(a > 0.0 ? uv / a : vec2(0.0), a);
}

vec3 pack_uv(vec2 uv) {
    vec2 code = floor(clamp(uv, 0.0, 1.0) * 4095.0 + 0.5);
    vec2 hi = floor(code / 16.0), lo = code - 16.0 * hi;
    return vec3(hi, lo.x * 16.0 + lo.y) / 255.0;
}

void main() {
    vec3 map = read_map(u_tex, v_uv);
    float a = map.z * v_colour.a;
    o_colour = vec4(pack_uv(map.xy) * a, a);
}
