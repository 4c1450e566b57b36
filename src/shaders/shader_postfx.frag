#version 300 es
// Post pass over the finished world frame: saturation scaled by sat (0 grey, 1 unchanged) and the
// red and blue channels drawn apart by (xs, ys) in texture coordinates; a zero offset leaves one
// image. Drawn with alpha blending off, so the result replaces the screen.
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform float sat;
uniform float xs;
uniform float ys;
out vec4 o_colour;

void main() {
    vec2 off = vec2(xs, ys);
    vec4 mid = texture(u_tex, v_uv);
    float r = texture(u_tex, v_uv + off).r;
    float b = texture(u_tex, v_uv - off).b;
    vec3 c = vec3(r, mid.g, b);
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, clamp(sat, 0.0, 1.0));
    o_colour = vec4(c, mid.a) * v_colour;
}
