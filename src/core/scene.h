// Scene: the live entities of one room, grouped by kind, and the frame that runs their phases.
// Entities read each other through it directly: one<oZOQ>(), each<oText>(f), exists<oAnon>(),
// count<oExplosion>(), make<oScore>(x, y). See entity.h for the phase contract.
#pragma once
#include <array>
#include <cassert>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/entity.h"

class Renderer;

enum class RoomId { none, room_init, room_warning, room_game, room_demo };

constexpr const char* room_name(RoomId id) {
    constexpr const char* kNames[] = {"none", "room_init", "room_warning", "room_game", "room_demo"};
    return kNames[static_cast<int>(id)];
}

class Scene {
  public:
    Scene(RoomId id, Game& g, int width, int height);
    ~Scene();  // destroys every entity still alive (their destroy() runs)
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    RoomId id() const { return id_; }
    int width = 0, height = 0;              // room size in world pixels
    std::uint32_t clear_colour = 0x000000;  // #RRGGBB the world is cleared with each frame

    // Makes an entity of kind T at (x, y) and runs its create() at once.
    // Its storage comes from the kind's pool of freed entities, so a steady frenzy allocates nothing.
    template <class T, class... Args>
    T& make(double x, double y, Args&&... args) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "an entity's pool block is plainly aligned");
        void* block = acquire(T::kKind, sizeof(T));
        T* e = nullptr;
        try {
            e = new (block) T(std::forward<Args>(args)...);
        } catch (...) {
            free_block(block);
            throw;
        }
        e->x = x;
        e->y = y;
        adopt(e, T::kKind);
        e->create(*game_);
        return *e;
    }

    // Gives each kind T with no spare blocks its first n, and room in its list for n, so the first
    // n T made later (an effect's first start in a frenzy) allocate nothing in their frames.
    template <class... T>
    void reserve_blocks(std::size_t n) {
        ((lists_[idx(T::kKind)].reserve(n), grow_pool(T::kKind, sizeof(T), n)), ...);
    }

    // Marks e as destroyed: its destroy() runs now, it is skipped for the rest of the frame.
    void destroy(Entity& e);

    // The first live entity of kind T; the roster singletons always exist in room_game.
    template <class T>
    T& one() {
        T* p = first<T>();
        assert(p && "singleton missing");
        return *p;
    }
    template <class T>
    T* first() {
        for (Entity* e : lists_[idx(T::kKind)])
            if (e->alive_) return static_cast<T*>(e);
        return nullptr;
    }
    // Whether a live entity of kind T exists; it looks at the kind alone (no cast to T), so a test's
    // stand-in registered under a kind answers as the kind's own entity would.
    template <class T>
    bool exists() {
        for (Entity* e : lists_[idx(T::kKind)])
            if (e->alive_) return true;
        return false;
    }
    template <class T>
    int count() {
        int n = 0;
        for (Entity* e : lists_[idx(T::kKind)]) n += e->alive_ ? 1 : 0;
        return n;
    }
    // Calls f(T&) for each live entity of kind T, in creation order. Entities made meanwhile
    // are not visited; destroyed ones are skipped.
    template <class T, class F>
    void each(F&& f) {
        auto& list = lists_[idx(T::kKind)];
        for (std::size_t i = 0, n = list.size(); i < n; ++i)
            if (list[i]->alive_) f(*static_cast<T*>(list[i]));  // NOLINT: list may grow inside f
    }
    int count_kind(Kind k) const;
    int count_all() const;

    // Requests a switch to another room; it happens when the current frame has ended.
    void request_switch(RoomId to) { pending_ = to; }
    RoomId pending_switch() const { return pending_; }

    // Runs one whole frame: every phase for every live entity, with the renderer's world and
    // overlay passes around the draw phases. Frees destroyed entities at the end. `top()` draws
    // over everything (in screen pixels) just before the frame is finished.
    void run_frame(Renderer& gfx) {
        run_frame(gfx, [] {});
    }
    template <class Top>
    void run_frame(Renderer& gfx, Top&& top) {
        run_begin_update();
        run_alarms();
        run_update();
        run_paths();
        begin_world_pass(gfx);
        run_draw();
        begin_overlay_pass(gfx);
        run_overlay();
        top();
        end_frame_pass(gfx);
        end_frame();
    }

    // The phases one by one, for tests that need to stop between them.
    void run_begin_update();
    void run_alarms();
    void run_update();
    void run_paths();
    void run_draw();
    void run_overlay();
    void end_frame();  // frees destroyed entities, lets new ones join

    unsigned frame() const { return frame_; }
    // How many times the draw order has been sorted since the scene began: once a frame, more
    // only when an entity is made or changes depth between the draw phases.
    unsigned depth_sorts() const { return depth_sorts_; }

  private:
    void begin_world_pass(Renderer& gfx);
    void begin_overlay_pass(Renderer& gfx);
    void end_frame_pass(Renderer& gfx);
    static constexpr std::size_t idx(Kind k) { return static_cast<std::size_t>(k); }
    void adopt(Entity* e, Kind k);
    void* acquire(Kind k, std::size_t size);
    void grow_pool(Kind k, std::size_t size, std::size_t more);  // only a kind with no spare blocks
    void release(Entity* e);  // destroys e and keeps its block for the next of its kind
    static void free_block(void* entity);
    template <class Fn>
    void by_kind(Fn&& fn);
    template <class Fn>
    void by_depth(Fn&& fn);

    RoomId id_;
    Game* game_;
    RoomId pending_ = RoomId::none;
    unsigned serial_ = 0;
    unsigned frame_ = 0;
    bool in_phase_ = false;
    unsigned phase_ = 1;  // counts phases; entities made in phase n join from phase n + 1
    std::array<std::vector<Entity*>, kKindCount> lists_;
    std::vector<Entity*> depth_order_;  // sorted in the draw phase, reused by the overlay phases
    bool depth_fresh_ = false;          // depth_order_ holds every entity of this frame so far
    unsigned depth_sorts_ = 0;
    std::array<std::vector<void*>, kKindCount> pools_;  // freed blocks, one size per kind
    std::vector<Entity*> graveyard_;                    // destroyed this frame, freed at its end
};
