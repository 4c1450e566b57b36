#version 300 es
// Hue shift: turns the hue of what is drawn by shift[0] (fractions of a full turn) and adds
// shift[1] to its saturation and shift[2] to its brightness (0..1 scale; -1 saturation is grey).
// NOTE: phones run mediump at half precision (about 3 digits, nothing below 6e-5 but rough
// subnormals); the page coordinate stays highp, or the texels of a 2048 page run together.
precision mediump float;
in highp vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform float shift[3];
out vec4 o_colour;

vec3 rgb2hsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    // A grey has no hue and no saturation: tested, not divided by an epsilon, which half
    // precision makes 0, so that 0/0 turned every tint of a grey (the white counter) to grey.
    float h = d > 1.0e-4 ? abs(q.z + (q.w - q.y) / (6.0 * d)) : 0.0;
    float s = q.x > 1.0e-4 ? d / q.x : 0.0;
    return vec3(h, s, q.x);
}

vec3 hsv2rgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

void main() {
    vec4 c = texture(u_tex, v_uv) * v_colour;  // premultiplied
    if (c.a <= 0.0) {
        o_colour = vec4(0.0);
        return;
    }
    vec3 hsv = rgb2hsv(c.rgb / c.a);
    hsv.x = fract(hsv.x + shift[0]);
    hsv.y = clamp(hsv.y + shift[1], 0.0, 1.0);
    hsv.z = clamp(hsv.z + shift[2], 0.0, 1.0);
    o_colour = vec4(hsv2rgb(hsv) * c.a, c.a);
}
