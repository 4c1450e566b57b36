#version 300 es
// Post pass over the finished world frame: saturation scaled by sat (0 grey, 1 unchanged) and the
// red and blue channels drawn apart by (xs, ys) in texture coordinates; a zero offset leaves one
// image. Drawn with alpha blending off, so the result replaces the screen.
// NOTE: the frame is drawn 1:1, so whole texels are read (texelFetch, no filtering): on a software
// rasteriser that halves the cost of the pass. The split rounds to whole pixels.
// NOTE: the texel arithmetic is highp: a phone's frame can be over 2048 pixels tall, beyond which
// half precision holds only even numbers, and its coordinates near 1 only to 1/2048.
precision mediump float;
in highp vec2 v_uv;
flat in vec4 v_colour;  // one tint for the whole frame
uniform sampler2D u_tex;
uniform float sat;
uniform float xs;
uniform float ys;
out vec4 o_colour;

void main() {
    highp ivec2 size = textureSize(u_tex, 0);
    highp vec2 fsize = vec2(size);
    highp ivec2 at = ivec2(v_uv * fsize);
    highp ivec2 off = ivec2(floor(vec2(xs, ys) * fsize + 0.5));
    vec4 mid = texelFetch(u_tex, at, 0);
    vec3 c = mid.rgb;
    if (off != ivec2(0)) {
        highp ivec2 top = size - 1;
        c.r = texelFetch(u_tex, clamp(at + off, ivec2(0), top), 0).r;
        c.b = texelFetch(u_tex, clamp(at - off, ivec2(0), top), 0).b;
    }
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, clamp(sat, 0.0, 1.0));
    o_colour = vec4(c, mid.a) * v_colour;
}
