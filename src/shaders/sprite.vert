#version 300 es
// The one vertex shader of every program: positions come in the current target's pixels (or the
// world) and u_transform takes them to clip space; colours are premultiplied tint x alpha.
// Depth is 0 but under the world's hidden-pixel culling, where each quad of a draw lies
// u_depth_step nearer than the one before it (gl_VertexID / 4 is the quad's place in the draw).
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_colour;
uniform mat3 u_transform;
uniform float u_depth;
uniform float u_depth_step;
out vec2 v_uv;
#ifdef FLAT_COLOUR
flat out vec4 v_colour;  // NOTE: one colour per quad; flat saves the rasteriser interpolating it
#else
out vec4 v_colour;
#endif

void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4((u_transform * vec3(a_pos, 1.0)).xy, u_depth - float(gl_VertexID / 4) * u_depth_step, 1.0);
}
