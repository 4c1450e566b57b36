// set_skin: puts a skin's look on the main character or on a skin preview, and marks the shared
// images stale (every look change goes through here, so the cache keys can be trusted).
#pragma once

struct Game;
struct CharacterFields;
struct oCharacter;
struct oChrSkin;

// The look of `skin` on one main character; skins without a look (8) change no look field.
void set_skin(Game& g, oCharacter& target, int skin);
// The look on every oCharacter (the select operation and the autoplay bot use this form).
void set_skin_all(Game& g, int skin);
// The look on a preview, which also takes its row shift and size for skins 2, 5 and 7.
void set_skin(Game& g, oChrSkin& target, int skin);
// Writes only the look fields of `skin` (0..7) into `f`; false for a skin without a look.
bool apply_look(CharacterFields& f, int skin);
