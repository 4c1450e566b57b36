#version 300 es
// Rainbow ribbons over skin 3's hide: wavy pastel bands of every hue drift across the screen, the
// hide's bumps shading them, the tint and c2 washing over alternate bands. In frenzy the bands
// wind into a turning three-armed spiral crossed by rings running outwards, in full colour.
// Every motion advances a whole period as n runs 0..1, so the loop of n never shows a seam.
precision highp float;
in vec2 v_uv;
flat in vec4 v_colour;
uniform sampler2D u_tex;
uniform float n;      // phase 0..1
uniform float ratio;  // screen height / width
uniform float zoq;    // 1 in frenzy mode
uniform vec3 c2;
uniform vec4 scrd;    // the frame on its page: left, top, right, bottom
out vec4 o_colour;

const float TAU = 6.2831853;

vec3 hue3(float h) { return 0.5 + 0.5 * cos(TAU * (h + vec3(0.0, 0.33, 0.67))); }

// A point of the frame, kept half a texel inside its edges: filtering at the very edge would mix
// in the clear texels round the frame on its page, a dark seam where the mirrored copies meet.
vec2 inside(vec2 m) {
    vec2 half_texel = 0.5 / vec2(textureSize(u_tex, 0));
    vec2 lo = min(scrd.xy, scrd.zw) + half_texel, hi = max(scrd.xy, scrd.zw) - half_texel;
    return clamp(mix(scrd.xy, scrd.zw, m), lo, hi);
}

// The frame's texture, mirrored at every edge so that tiling it shows no seam.
float relief(vec2 q) {
    vec2 m = abs(fract(q * 0.5) * 2.0 - 1.0);
    return texture(u_tex, inside(m)).g;
}

void main() {
    vec2 uv = (v_uv - scrd.xy) / (scrd.zw - scrd.xy);
    vec2 p = (uv - 0.5) * vec2(1.0, ratio);
    vec3 c1 = v_colour.rgb;
    float bump = relief(p * 2.2 + 0.5);
    vec3 col;
    if (zoq < 0.5) {
        float w = p.y + 0.35 * p.x + 0.07 * sin(TAU * (1.6 * p.x + n)) + 0.03 * sin(TAU * (3.1 * p.y - n));
        float h = fract(1.4 * w - n);
        vec3 band = mix(hue3(h), vec3(1.0), 0.38);
        float alt = 0.5 + 0.5 * sin(TAU * (4.2 * w - 3.0 * n));
        col = band * mix(c1, c2, alt) * (0.78 + 0.34 * bump);
        col += 0.12 * smoothstep(0.88, 1.0, alt);  // a glint along each ribbon
    } else {
        float r = length(p), a = atan(p.y, p.x) / TAU;
        float h = fract(3.0 * a + 2.5 * r - n);
        float ring = smoothstep(0.35, 0.5, abs(fract(7.0 * r - 2.0 * n) - 0.5) * 2.0);
        vec3 band = hue3(h);
        col = mix(band, mix(c1, c2, ring), 0.4) * (0.7 + 0.5 * bump);
        col *= 0.75 + 0.25 * ring + 0.35 * exp(-6.0 * r);
    }
    o_colour = vec4(clamp(col, 0.0, 1.0), 1.0);
}
