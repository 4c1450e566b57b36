#version 300 es
// Post pass over the finished world frame: saturation scaled by sat (0 grey, 1 unchanged) and the
// red and blue channels drawn apart by (xs, ys) in texture coordinates; a zero offset leaves one
// image. Drawn with alpha blending off, so the result replaces the screen.
precision mediump float;
in vec2 v_uv;
flat in vec4 v_colour;  // one tint for the whole frame
uniform sampler2D u_tex;
uniform float sat;
uniform float xs;
uniform float ys;
out vec4 o_colour;

void main() {
    vec2 off = vec2(xs, ys);
    vec4 mid = texture(u_tex, v_uv);
    vec3 c = mid.rgb;
    // NOTE: the same for every pixel; unsplit, as while the colour drains, one read is enough.
    if (off != vec2(0.0)) c = vec3(texture(u_tex, v_uv + off).r, mid.g, texture(u_tex, v_uv - off).b);
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, clamp(sat, 0.0, 1.0));
    o_colour = vec4(c, mid.a) * v_colour;
}
