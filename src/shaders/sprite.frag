#version 300 es
// The plain program: the texel (premultiplied) times the premultiplied tint.
// With OPAQUE_ONLY it is the culling's front-to-back pass of opaque quads: it keeps only the pixels
// that hide whatever lies under them.
// NOTE: the page coordinate is highp: phones run mediump at half precision, which holds values
// near 1 only to 1/2048, so a 2048 page's texels would be read at their edges, blended in pairs.
precision mediump float;
in highp vec2 v_uv;
flat in vec4 v_colour;
uniform sampler2D u_tex;
out vec4 o_colour;

void main() {
    o_colour = texture(u_tex, v_uv) * v_colour;
#ifdef OPAQUE_ONLY
    if (o_colour.a < 1.0) discard;
#endif
}
