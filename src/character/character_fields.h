// The look, gaze, lid and mouth fields that the character and its skin previews share, with
// their values on creation. set_skin writes the look; gaze, lids and mouth animate the rest.
#pragma once
#include <string>

#include "platform/gfx/colour.h"

struct CharacterFields {
    double scale = 0;  // eyeball sprite scale
    // Look (set_skin)
    Colour color = 0x739F60;
    int rainbow = 0;
    int texture = 0;
    int pupil_texture = 0;
    int stuff = -1;
    double cats_eyep = 1;
    double pupil_uv_scale = 0.09;
    double iris_uv_scale = 0.35;
    double pupil_scalep = 1;
    int pupil_shadow = 1;
    Colour eyecol = 0xFFFFFF;
    double pupscale = 1;
    int skin = 0;
    // Gaze
    double eyecx = 0, eyecy = 0;
    double eyel = 30, eyer = -30, eyeu = 20, eyed = -20;
    double eyex = 0, eyey = 0, eyexp = 0, eyeyp = 0;
    double eyept = 0, eyesteps = 0, eyexps = 0, eyeyps = 0, eyexs = 0, eyeys = 0, eyestc = 0, eyest = 0;
    double nerve = 0.5;
    double shiverx = 0, shivery = 0;
    double pupil_scale = 1, cats_eye = 1;
    // Lids
    int blink = 0;
    double blinkun = 10, blinkbn = 10, blinkl = 0;
    double eye_uplim = 10, eye_botlim = 10;
    // Mouth and expression
    double mn = 0;
    int md = 6;
    double mf = 0;
    std::string phrase = "-";
    int emotion = 0;
    double emotime = 0;
    std::string emouth = "-";
};
