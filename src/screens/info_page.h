// The info page: a psychedelic backdrop, flying captions, the glowing figure with its two bobbing
// props and the tagline, growing from 60 % as it opens; a press once fully open closes it, and a
// press in its lower part also opens the makers' social page.
#pragma once

struct Game;
struct oUI;

// Draws the page while oUI's `info` is above 0, and answers its press.
void draw_info(Game& g, oUI& ui);
