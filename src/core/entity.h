// Entity: the base of every kind of thing in a scene, and the phase contract of a frame.
//
// A frame runs, for every live entity:
//   1. begin_update   by kind, in the order of kinds.h
//   2. alarm          countdown timers (alarm[i] counts whole frames) that reach 0 fire
//   3. update         by kind, in the order of kinds.h
//   4. path motion    entities with a path advance along it
//   5. draw           world draw through the camera view, deepest (largest depth) first
//   6. overlay_begin, overlay, overlay_end   screen coordinates, deepest first within each
// An entity made during a phase runs create() at once and joins from the next phase on.
// An entity destroyed during a phase runs destroy() at once, is skipped for the rest of the
// frame and is freed when the frame ends. A scene switch requested in a frame happens at its end.
#pragma once
#include <array>

#include "core/kinds.h"

struct Game;  // the game-wide record and context (src/core/game.h)
class Scene;
struct Path;

class Entity {
  public:
    virtual ~Entity() = default;

    virtual void create(Game&) {}         // once, as soon as the entity is made
    virtual void begin_update(Game&) {}   // phase 1
    virtual void alarm(Game&, int) {}     // phase 2: countdown timer `index` reached 0
    virtual void update(Game&) {}         // phase 3
    virtual void draw(Game&) {}           // phase 5, world coordinates
    virtual void overlay_begin(Game&) {}  // phase 6a, screen coordinates
    virtual void overlay(Game&) {}        // phase 6b
    virtual void overlay_end(Game&) {}    // phase 6c
    virtual void destroy(Game&) {}        // once, when removed (also when the scene ends)

    Kind kind() const { return kind_; }
    bool alive() const { return alive_; }

    // Position and draw order; larger depth is drawn earlier (further back).
    double x = 0, y = 0;
    int depth = 0;

    // Countdown timers in whole frames; -1 is off. Fire alarm(g, i) when they reach 0.
    std::array<int, 4> alarm_frames{-1, -1, -1, -1};

    // Path motion (phase 4): the entity sits at path->point_at(path_position) in absolute
    // coordinates; path_speed is in pixels per frame and fixed when the path starts.
    const Path* path = nullptr;
    double path_position = 0;  // 0..1 along the path
    double path_speed = 0;
    bool path_restart = true;  // at the end: start over (true) or stop (false)
    void path_start(const Path& p, double speed, bool restart = true);

  protected:
    Entity() = default;

  private:
    friend class Scene;
    Kind kind_{};
    bool alive_ = true;
    unsigned born_phase_ = 0;  // the phase it was made in; it sits that phase out
    unsigned serial_ = 0;      // creation order, for stable ordering within one depth
};

// Every kind derives through this, so the scene knows its kind without a switch:
//   struct oScore final : EntityOf<Kind::oScore> { ... };
template <Kind K>
class EntityOf : public Entity {
  public:
    static constexpr Kind kKind = K;
};
