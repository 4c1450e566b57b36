#version 300 es
// The share picture's last pass: each pixel to a juicier colour. Saturation is pushed up, the
// mid-tones get an S-curve of contrast, the shadows lean toward violet and the highlights toward
// warm, and the corners darken a little, so the picture reads as one glossy print.
// No parameters; drawn with alpha blending off, so the result replaces the target.
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
out vec4 o_colour;

void main() {
    vec4 t = texture(u_tex, v_uv) * v_colour;  // premultiplied
    if (t.a <= 0.0) {
        o_colour = vec4(0.0);
        return;
    }
    vec3 c = t.rgb / t.a;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = clamp(mix(vec3(grey), c, 1.3), 0.0, 1.0);
    c = mix(c, c * c * (3.0 - 2.0 * c), 0.45);
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    c += mix(vec3(0.03, 0.0, 0.06), vec3(0.05, 0.02, -0.03), smoothstep(0.2, 0.8, lum));
    vec2 d = v_uv - 0.5;
    c *= 1.0 - 0.35 * smoothstep(0.25, 0.75, dot(d, d) * 2.0);
    o_colour = vec4(clamp(c, 0.0, 1.0) * t.a, t.a);
}
