#version 300 es
// Deep space over skin 4's galaxy picture: the galaxy turns slowly in the tint's colour with its
// glow in c2, and stars twinkle in a scattered field. In frenzy it becomes a warp tunnel: streaks
// fly out from the centre in c2 over a fast-turning, tint-coloured swirl. n runs 0..3 and every
// motion completes whole periods over it, so its loop never shows a seam.
precision highp float;
in vec2 v_uv;
flat in vec4 v_colour;
uniform sampler2D u_tex;
uniform float n;      // phase 0..3
uniform float ratio;  // screen height / width
uniform float zoq;    // 1 in frenzy mode
uniform vec3 c2;
uniform vec4 scrd;    // the frame on its page: left, top, right, bottom
out vec4 o_colour;

const float TAU = 6.2831853;

float hash(vec2 q) { return fract(sin(dot(q, vec2(127.1, 311.7))) * 43758.5453); }

// A point of the frame, kept half a texel inside its edges: filtering at the very edge would mix
// in the clear texels round the frame on its page, a dark seam where the mirrored copies meet.
vec2 inside(vec2 m) {
    vec2 half_texel = 0.5 / vec2(textureSize(u_tex, 0));
    vec2 lo = min(scrd.xy, scrd.zw) + half_texel, hi = max(scrd.xy, scrd.zw) - half_texel;
    return clamp(mix(scrd.xy, scrd.zw, m), lo, hi);
}

// The galaxy picture turned by `turns` about its centre and zoomed by `zoom`.
float galaxy(vec2 p, float turns, float zoom) {
    float s = sin(TAU * turns), c = cos(TAU * turns);
    vec2 q = mat2(c, s, -s, c) * p * zoom + 0.5;
    vec2 m = abs(fract(q * 0.5) * 2.0 - 1.0);  // mirrored beyond the picture's edge
    return texture(u_tex, inside(m)).g;
}

// One star per cell of a grid of `cells` across, twinkling `k` times per loop of n.
float stars(vec2 p, float cells, float k) {
    vec2 q = p * cells, id = floor(q), f = fract(q) - 0.5;
    float h = hash(id);
    vec2 at = vec2(hash(id + 7.3), hash(id + 2.9)) - 0.5;
    float d = length(f - 0.7 * at);
    float tw = 0.55 + 0.45 * sin(TAU * (k * n / 3.0 + h));
    return step(0.72, h) * tw * smoothstep(0.09, 0.0, d);
}

void main() {
    vec2 uv = (v_uv - scrd.xy) / (scrd.zw - scrd.xy);
    vec2 p = (uv - 0.5) * vec2(1.0, ratio);
    vec3 c1 = v_colour.rgb;
    float r = length(p);
    vec3 col;
    if (zoq < 0.5) {
        float gl = galaxy(p, -n / 3.0, 1.15);
        col = c1 * (0.55 + 0.9 * gl) + c2 * 0.45 * gl * gl;
        col += c2 * (stars(p, 18.0, 2.0) + 0.6 * stars(p + 3.1, 31.0, 3.0));
        col *= 1.0 - 0.35 * smoothstep(0.3, 0.9, r);
    } else {
        float a = atan(p.y, p.x) / TAU;
        float lane = floor(a * 90.0), h = hash(vec2(lane, 1.0));
        float z = fract(h + n * (1.0 + floor(h * 3.0)) / 3.0);  // each lane loops whole times over n
        float head = z * z * 1.3, len = 0.04 + 0.25 * z;
        float streak = smoothstep(len, 0.0, head - r) * step(r, head) * step(0.6, hash(vec2(lane, 5.0)));
        float across = 1.0 - abs(fract(a * 90.0) - 0.5) * 2.0;
        streak *= smoothstep(0.2, 0.8, across);
        float gl = galaxy(p, n * 2.0 / 3.0, 1.6 - 0.6 * r);
        col = c1 * (0.25 + 1.1 * gl) + c2 * 1.6 * streak * z;
        col += c2 * 0.5 * exp(-9.0 * r);
    }
    o_colour = vec4(clamp(col, 0.0, 1.0), 1.0);
}
