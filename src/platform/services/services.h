// Services a phone supplies (analytics, adverts, leaderboard, share sheet, haptics, URL opener,
// prompts, debug overlay, the legacy secure store) as small interfaces. The desktop build has its
// own stand-ins (desktop.h): they keep local records so that every caller's effect can be checked.
#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Renderer;
struct Font;
struct InputState;

enum class OsKind { desktop, ios, android };

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void start(const std::string& property_id) = 0;
    virtual void screen_view(const std::string& name) = 0;
    virtual void event(const std::string& category, const std::string& action) = 0;
    struct Sent {
        std::string kind;  // "screen" or "event"
        std::string name;  // screen name, or event category
        std::string action;
    };
    virtual const std::vector<Sent>& sent() const = 0;
};

class Adverts {
  public:
    virtual ~Adverts() = default;
    virtual void start(const std::string& app_key) = 0;
    virtual void show_interstitial() = 0;
    virtual int shown() const = 0;  // how many were asked for
};

class Leaderboard {
  public:
    virtual ~Leaderboard() = default;
    virtual bool signed_in() const = 0;
    virtual void sign_in() = 0;
    virtual void show() = 0;
    virtual void post_score(std::string_view board_id, double score) = 0;
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void set_anchor(double x, double y) = 0;
    virtual void prepare() = 0;
    virtual void add_text(const std::string& text) = 0;
    virtual void add_image(const std::string& path) = 0;
    virtual void add_link(const std::string& url) = 0;
    virtual void launch() = 0;
    virtual bool completed() const = 0;             // the last launched share has completed
    virtual int activity_code() const = 0;          // code of the activity the player chose
    virtual std::string activity_name() const = 0;  // the sheet's own name (code -2)
};

// A stand-in's record of what the game asked of it: how many things in all, and the last N of them
// in a ring. Read like a vector of every one; the ones pushed out read as T{}. A frenzy plays
// several haptic effects a second, so a record of every one would grow for the whole session.
template <class T, std::size_t N>
class BoundedRecord {
  public:
    static constexpr std::size_t kKept = N;
    void push_back(const T& v) { ring_[count_++ % N] = v; }  // a slot's copy reuses its memory
    std::size_t size() const { return count_; }              // every one recorded, the forgotten ones too
    bool empty() const { return count_ == 0; }
    bool kept(std::size_t n) const { return n < count_ && count_ - n <= N; }  // the n-th (from 0) is still here
    const T& operator[](std::size_t n) const { return kept(n) ? ring_[n % N] : none_; }
    const T& back() const { return empty() ? none_ : ring_[(count_ - 1) % N]; }

  private:
    std::array<T, N> ring_{};
    std::size_t count_ = 0;
    static inline const T none_{};
};

using PlayedEffects = BoundedRecord<int, 256>;

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void play(int effect) = 0;
    virtual void stop_all() = 0;
    virtual const PlayedEffects& played() const = 0;
};

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
    virtual const std::vector<std::string>& opened() const = 0;
};

// Modal prompts; the answer arrives in a later frame (the game never waits for it).
class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual int ask_text(const std::string& title, const std::string& initial) = 0;  // returns an id
    virtual int ask_number(const std::string& title, double initial) = 0;
    // True once prompt `id` has been answered; `ok` is false when it was cancelled.
    virtual bool answer(int id, std::string& text, bool& ok) = 0;
    virtual bool open() const = 0;  // a prompt is showing
    // Once per frame, after input and before the game: a showing prompt may take the frame's input.
    virtual void update(InputState& in) { (void)in; }
    // Draws a showing prompt over the finished frame, in screen pixels.
    virtual void draw(Renderer& gfx, const Font* font) const { (void)gfx, (void)font; }
};

class DebugOverlay {
  public:
    virtual ~DebugOverlay() = default;
    virtual void show(bool on) = 0;
    virtual bool shown() const = 0;
};

// The read-only key-value store an earlier release kept; none when the platform has no such store.
class LegacyStore {
  public:
    virtual ~LegacyStore() = default;
    virtual std::optional<std::map<std::string, double>> open(const std::string& name) = 0;
};

// The app itself: which platform this is, ending and restarting.
class AppControl {
  public:
    virtual ~AppControl() = default;
    virtual OsKind os() const = 0;
    // The device class the platform reports (3: the tablets whose share popover anchor is halved).
    virtual int device_class() const { return 0; }
    // Screen dimming and locking by itself, and a quick second tap read as a double tap; the
    // game turns both off at start-up.
    virtual void set_power_saving(bool on) { (void)on; }
    virtual void set_double_tap_emulation(bool on) { (void)on; }
    // The player prefers reduced flashing: the system's accessibility settings on a phone (dim
    // flashing lights, reduce motion, remove animations), a flag or the environment on a desktop.
    virtual bool prefers_reduced_flashing() const { return false; }
    virtual void end() = 0;      // the app ends after this frame
    virtual void restart() = 0;  // start again from the first scene
    virtual bool end_requested() const = 0;
    virtual bool restart_requested() const = 0;
    virtual void clear_restart() = 0;
};

struct Services {
    Analytics& analytics;
    Adverts& adverts;
    Leaderboard& leaderboard;
    ShareSheet& share;
    Haptics& haptics;
    UrlOpener& url;
    Prompts& prompts;
    DebugOverlay& debug;
    LegacyStore& legacy;
    AppControl& app;
};
