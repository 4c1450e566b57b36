#include "core/demo.h"

#include "core/game.h"

void oDemo::draw(Game& g) {
    n += g.t;
    g.pf.gfx.draw_rectangle(100, 100, 300, 300, 0xFF0000);
}

void oDemo::overlay(Game& g) { (void)g; }
