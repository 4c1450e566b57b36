#version 300 es
// Texture map: the drawn image (the character's skin image) holds, per pixel, which point of the
// skin texture it shows: straight R = u, G = v across the skincrd rectangle (left, top, right,
// bottom) of the second texture `tex`; its alpha is the skin's shape. The texel found there is
// tinted and takes the map's alpha.
precision highp float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform sampler2D tex;
uniform vec4 skincrd;
out vec4 o_colour;

void main() {
    vec4 map = texture(u_tex, v_uv);
    if (map.a <= 0.0) {
        o_colour = vec4(0.0);
        return;
    }
    vec2 uv = clamp(map.rg / map.a, 0.0, 1.0);
    // Half a texel in from the rectangle's edges, so no neighbour on the page bleeds in.
    vec2 half_texel = 0.5 / vec2(textureSize(tex, 0));
    vec2 at = mix(skincrd.xy + half_texel, skincrd.zw - half_texel, uv);
    vec4 skin = texture(tex, at);
    vec3 straight = skin.a > 0.0 ? skin.rgb / skin.a : vec3(0.0);
    // v_colour is tint x alpha, premultiplied; the result is premultiplied by the map's alpha.
    o_colour = vec4(straight * v_colour.rgb * map.a, map.a * v_colour.a);
}
