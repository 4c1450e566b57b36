#version 300 es
// A radar map over skin 2's rings: a street grid and the rings' own relief in the tint, sonar
// pulses spreading from the centre and a sweeping beam in c2. In frenzy it turns into a
// hypnotic sunburst: sixteen rays crossed by pulsing rings, alternating between the tint and c2.
// This program gets no "ratio": circles stay round through the screen derivatives of the frame
// coordinates. Every motion advances whole periods as n runs 0..1, so its loop never shows a seam.
precision highp float;
in vec2 v_uv;
flat in vec4 v_colour;
uniform sampler2D u_tex;
uniform float n;      // phase 0..1
uniform float zoq;    // 1 in frenzy mode
uniform vec3 c2;
uniform vec4 scrd;    // the frame on its page: left, top, right, bottom
out vec4 o_colour;

const float TAU = 6.2831853;

// A point of the frame, kept half a texel inside its edges: filtering at the very edge would mix
// in the clear texels round the frame on its page, a dark seam where the mirrored copies meet.
vec2 inside(vec2 m) {
    vec2 half_texel = 0.5 / vec2(textureSize(u_tex, 0));
    vec2 lo = min(scrd.xy, scrd.zw) + half_texel, hi = max(scrd.xy, scrd.zw) - half_texel;
    return clamp(mix(scrd.xy, scrd.zw, m), lo, hi);
}


void main() {
    vec2 uv = (v_uv - scrd.xy) / (scrd.zw - scrd.xy);
    // Screen height over width: how fast each frame coordinate changes per pixel.
    float gu = length(vec2(dFdx(uv.x), dFdy(uv.x))), gv = length(vec2(dFdx(uv.y), dFdy(uv.y)));
    float aspect = gv > 0.0 ? gu / gv : 1.0;
    vec2 p = (uv - 0.5) * vec2(1.0, aspect);
    vec3 c1 = v_colour.rgb;
    float r = length(p), a = atan(p.y, p.x) / TAU;
    // The relief at half the screen's width across the frame, so that the whole height of a phone
    // screen lies inside it; taller screens see it mirrored past its edges rather than cut off.
    vec2 m = 1.0 - abs(fract((p * 0.5 + 0.5) * 0.5) * 2.0 - 1.0);
    float rings = texture(u_tex, inside(m)).g;
    vec3 col;
    if (zoq < 0.5) {
        vec2 g = mat2(0.8, 0.6, -0.6, 0.8) * p * 7.0;  // streets, turned off the screen's axes
        vec2 e = abs(fract(g) - 0.5);
        float street = smoothstep(0.44, 0.48, max(e.x, e.y));
        float block = fract(sin(dot(floor(g), vec2(12.9898, 78.233))) * 43758.5453);
        col = c1 * (0.86 + 0.1 * block + 0.12 * rings);
        col = mix(col, mix(c1, c2, 0.6), street * 0.8);
        float pulse = fract(3.0 * r - n);
        col = mix(col, c2, smoothstep(0.8, 1.0, pulse) * (1.0 - smoothstep(0.2, 0.75, r)) * 0.8);
        float beam = fract(a - n);
        col = mix(col, c2, 0.35 * smoothstep(0.85, 1.0, beam) * smoothstep(0.02, 0.1, r));
        col = mix(col, c2, smoothstep(0.035, 0.02, r));  // the player's dot
    } else {
        float ray = step(0.5, fract(16.0 * a + n));
        float ring = step(0.5, fract(6.0 * r + 0.5 * sin(TAU * (2.0 * a + n)) - 2.0 * n));
        float pick = abs(ray - ring);
        col = mix(c1, c2, pick) * (0.8 + 0.3 * rings);
        col = mix(col, vec3(1.0), 0.6 * exp(-14.0 * r));
    }
    o_colour = vec4(clamp(col, 0.0, 1.0), 1.0);
}
