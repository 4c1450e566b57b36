// Expressions and voice lines: emote sets a face for some seconds, tell_phrase makes the main
// character speak one of its skin's lines, and the idle behaviour of the main character's update.
#pragma once

struct Game;
struct CharacterFields;
struct oCharacter;
struct oChrSkin;

// Expression e (0 calm, 1..6 faces, -1 a hold) for d seconds on the entity given.
void emote(Game& g, oCharacter& c, int e, double d);
void emote(Game& g, oChrSkin& c, int e, double d);
// Plays a random voice line of the selected skin and gives the main character its phrase.
void tell_phrase(Game& g);
// The main character's expressions, idle lines, idle faces and greeting (after the mouth).
void character_expressions(Game& g, oCharacter& c);
// Writes expression e into the fields; true when the skin's look must be put back (skin 7).
bool emote_fields(CharacterFields& c, int e, double d);
