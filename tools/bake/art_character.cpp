// The character's art: eye, lids, mouth, skins, accessories. The shaders are written against what
// this art means, so the contract lives here (coordinates: the 512 x 512 skin image, eye centre at
// its pixel (256, 320), y down; R, G, B are straight colour, i.e. premultiplied texel rgb / a):
//
// Texture-coordinate maps (sRizadozezaTopLid, sRizadozezaBotLid, sRizadozezaMouth): u and v to
//   12 bits each, R = u's top 8 bits, G = v's, B = u's low 4 bits above v's low 4 (map_texel),
//   alpha = where the skin is. u = |x - 256| / 256 (0 on the face's middle line, 1 at the
//   image's side: the halves are drawn mirrored, so both halves name the same texture columns),
//   v = y / 512. shader_mapfill draws them into the skin image in the same packing, decoding
//   texels before mixing them, and shader_texmap, decoding the same way, shows skin texture
//   texel (u, v) of the `skincrd` rectangle, times
//   the tint, keeping the map's alpha. Where alpha is 0 the colour means nothing. The top lid's
//   texture slides with the lid as it closes (it jumps at the crease round the eye); the bottom
//   lid's does not. The mouth map's alpha stays inside the bottom lid's skin of every frame, so it
//   may be drawn with all four channels too. Lid, mouth, shadow, teeth and accessory origins are
//   the eye centre; the lux sprites' origins are (0, 0) (lids) and (128, 0) (mouth) of the lux image.
// Skin textures (sRizadozezaSkin, 256 x 256): painted in that face space: texture column = pixels
//   from the middle line, texture row = skin-image row / 2.
// Shading: ...Lux sprites are dark colour with alpha on transparent, meant to be drawn over the
//   white lux image; the lid edges' outlines and the mouth's cavity are in them.
// shader_eye: sEyeHDRI's ball fills its frame. sEyeball is a white disc of diameter 2/pi of its
//   quad (alpha = the sphere); outside it the shader should leave alpha 0. sEyeballTexture frame 0 is the ball's
//   surface around the gaze axis in an azimuthal-equidistant projection: distance from the frame centre / half the
//   frame = angle from the gaze axis / pi (the visible front hemisphere is the inner half).
//   sPupilTextures frames are the iris disc filling the frame (radius = half the frame), with the
//   pupil at rest drawn dark out to 0.26 of the radius (pupil / iris = 0.09 / 0.35); the shader may
//   warp it radially to dilate or slit the pupil. sEyeReflection frame 1 is a mirror-ball picture
//   of the studio indexed by the view-space normal, uv = 0.5 + 0.5 * (nx, ny) with ny down: dark,
//   with the windows bright; lifting the eye's colour toward white by it makes the highlights
//   white over the iris, matching the light windows of the sEyeHDRI sphere (frame 0: diffuse light).
#include "art_character_geom.h"
#include "bake.h"

namespace bake {
void add_character_art(Catalogue& c) {
    chr::add_eye_art(c);
    chr::add_lid_art(c);
    chr::add_mouth_art(c);
    chr::add_skin_art(c);
    chr::add_stuff_art(c);
    chr::add_mask_art(c);
}
}  // namespace bake
