#version 300 es
// The eyeball: the sEyeball quad (a white disc 2/pi of the quad wide) becomes a sphere whose
// sclera, iris and pupil turn toward the gaze offset (xm, ym) plus the tremor, 1.2 degrees per unit
// (+x looks to the screen's left, +y up). Iris and pupil sizes are fractions of the ball's radius;
// pscale dilates the pupil and cat narrows it to a slit; pshadow rings the pupil with shade. The
// reflection image lifts the colour toward white where the studio's windows mirror in the ball.
// The tint colours the sclera. Drawn with the multiply blend over the reflection sphere, whose
// light shades the ball.
// What is the same for every pixel comes in ready: `gaze` holds cos and sin of the turn about the
// vertical axis and about the horizontal one (the game computes them from xm, ym and the tremor
// once a frame). Only the disc is shaded: the quad's corners outside it are dropped first.
// Textures: u_tex the quad (at `quad`), ballimg the sclera image (at `balltex`, an azimuthal map
// around the gaze axis), pupitex the iris pattern (at `puptex`), hdri the reflection (at `refltex`).
precision highp float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform sampler2D ballimg;
uniform sampler2D pupitex;
uniform sampler2D hdri;
uniform vec4 quad;
uniform vec4 balltex;
uniform vec4 puptex;
uniform vec4 refltex;
uniform float xm;
uniform float ym;
uniform float shiverx;
uniform float shivery;
uniform float pupil;
uniform float iris;
uniform float pscale;
uniform float cat;
uniform float pshadow;
uniform vec4 gaze;  // cos a, sin a, cos b, sin b
out vec4 o_colour;

const float PI = 3.14159265;
const float kBall = 2.0 / PI;     // the disc's radius in half-quads
const float kRestPupil = 0.255;   // the iris art's pupil edge, as a fraction of its radius
const float kCornea = 3.2;        // how much more the cornea over the iris curves than the ball

vec2 in_rect(vec4 r, vec2 uv) { return mix(r.xy, r.zw, clamp(uv, 0.0, 1.0)); }

// The view-space normal n in the eye's own frame, its gaze axis turned to +z.
vec3 eye_frame(vec3 n) {
    float ca = gaze.x, sa = gaze.y, cb = gaze.z, sb = gaze.w;
    vec3 m = vec3(ca * n.x + sa * n.z, n.y, -sa * n.x + ca * n.z);
    return vec3(m.x, cb * m.y + sb * m.z, -sb * m.y + cb * m.z);
}

// Where the iris pattern is read for distance rho (in iris radii) along unit direction d from the
// iris centre, warped so that the pupil has its size and shape; `ring` is the pupil's shade.
vec2 iris_at(vec2 d, float rho, out float ring) {
    float p = clamp(pupil * pscale / max(iris, 1e-4), 0.04, 0.92);
    float c = clamp(cat, 0.05, 1.0);
    vec2 radii = vec2(p * c, min(p * (1.0 + 0.3 * (1.0 - c)), 0.95));
    float edge = 1.0 / length(d / radii);  // the pupil's edge along this direction
    float r = rho < edge ? rho / edge * kRestPupil
                         : kRestPupil + (rho - edge) / (1.0 - edge) * (1.0 - kRestPupil);
    // The shade starts a little inside the edge: the art's pupil edge is soft on both sides.
    ring = exp(-pow(max(rho - 0.9 * edge, 0.0) / 0.14, 2.0));
    return in_rect(puptex, 0.5 + 0.5 * r * d);
}

// NOTE: the warped pattern is smaller on screen than its texture and the pages have no mipmaps,
// so it is read as a box of four taps over the pixel's footprint; without it thin rings alias.
// Everything runs in uniform control flow so that the footprint's derivatives are defined.
vec3 iris_colour(vec2 at) {
    vec2 dx = dFdx(at) * 0.25, dy = dFdy(at) * 0.25;
    return 0.25 * (texture(pupitex, at + dx + dy).rgb + texture(pupitex, at + dx - dy).rgb +
                   texture(pupitex, at - dx + dy).rgb + texture(pupitex, at - dx - dy).rgb);
}

void main() {
    vec2 q = ((v_uv - quad.xy) / (quad.zw - quad.xy) - 0.5) * 2.0 / kBall;
    // NOTE: outside the disc nothing is drawn; a margin of two pixels keeps every 2 x 2 block that
    // touches the disc whole, so the derivatives below see the same neighbours as before.
    if (length(q) > 1.0 + 2.0 * length(fwidth(q))) discard;
    float cover = texture(u_tex, v_uv).a;
    float q2 = dot(q, q);
    vec3 n = vec3(q, sqrt(max(1.0 - q2, 0.0)));
    vec3 l = eye_frame(n);
    float theta = acos(clamp(l.z, -1.0, 1.0));
    vec2 dir = length(l.xy) > 1e-5 ? normalize(l.xy) : vec2(1.0, 0.0);
    // The drawing's tint colours the sclera; the iris keeps its own pattern.
    vec3 tint = v_colour.a > 0.0 ? v_colour.rgb / v_colour.a : vec3(0.0);
    vec3 col = texture(ballimg, in_rect(balltex, 0.5 + 0.5 * theta / PI * dir)).rgb * tint;

    float rho = length(l.xy) / max(iris, 1e-4);
    float aa = max(fwidth(rho) * 1.2, 1e-3);
    float in_iris = l.z > 0.0 ? smoothstep(1.0, 1.0 - aa, rho) : 0.0;
    float ring = 0.0;
    vec3 ic = iris_colour(iris_at(dir, min(rho, 1.0), ring));
    ic *= 1.0 - 0.5 * pshadow * ring;
    col = mix(col, ic, in_iris);
    // The cornea bulges over the iris: its normal leans further from the gaze axis than the
    // ball's, so the studio's window mirrors on the iris instead of behind the lids.
    vec3 f = vec3(-gaze.y * gaze.z, -gaze.w, gaze.x * gaze.z);
    vec3 nc = normalize(f + (n - f) * kCornea);
    float cornea = l.z > 0.0 ? smoothstep(1.02, 0.8, rho) : 0.0;
    vec3 nr = normalize(mix(n, nc, cornea));
    float shine = texture(hdri, in_rect(refltex, 0.5 + 0.5 * nr.xy)).r;
    col = mix(col, vec3(1.0), shine);
    float a = q2 <= 1.0 ? cover * v_colour.a : 0.0;
    o_colour = vec4(col * a, a);
}
