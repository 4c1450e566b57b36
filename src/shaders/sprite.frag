#version 300 es
// The plain program: the texel (premultiplied) times the premultiplied tint.
// With OPAQUE_ONLY it is the culling's front-to-back pass of opaque quads: it keeps only the pixels
// that hide whatever lies under them.
precision mediump float;
in vec2 v_uv;
flat in vec4 v_colour;
uniform sampler2D u_tex;
out vec4 o_colour;

void main() {
    o_colour = texture(u_tex, v_uv) * v_colour;
#ifdef OPAQUE_ONLY
    if (o_colour.a < 1.0) discard;
#endif
}
