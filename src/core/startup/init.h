// Start-up: the one-time work before the first scene (run again after a restart).
#pragma once

struct Game;

// Starts analytics, loads the save, computes the metrics, builds the fonts, scales the text path
// and sizes the window and frame buffer.
void init(Game& g);
