// The desktop build's stand-ins for the phone services. Each keeps a local record of what the game
// asked of it (files in the data directory, lists in memory) so that a run can be checked after the
// fact. DesktopServices owns one of each and hands out the Services bundle.
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"
#include "platform/services/prompts.h"
#include "platform/services/services.h"
#include "platform/services/vibration.h"

// Screen views and events, appended as JSON lines to analytics.jsonl.
class DesktopAnalytics final : public Analytics {
  public:
    explicit DesktopAnalytics(Files& files) : files_(files) {}
    void start(const std::string& property_id) override;
    void screen_view(const std::string& name) override;
    void event(const std::string& category, const std::string& action) override;
    const std::vector<Sent>& sent() const override { return sent_; }
    const std::string& property_id() const { return property_; }

  private:
    void append(const nlohmann::json& line);
    static constexpr const char* kFile = "analytics.jsonl";
    Files& files_;
    bool failing_ = false;  // an append failed and was said
    std::string property_;
    std::vector<Sent> sent_;
};

class DesktopAdverts final : public Adverts {
  public:
    void start(const std::string& app_key) override { key_ = app_key; }
    void show_interstitial() override { ++shown_; }
    int shown() const override { return shown_; }
    const std::string& app_key() const { return key_; }

  private:
    std::string key_;
    int shown_ = 0;
};

// leaderboard.json: {"scores": {board: last score}, "signed_in": bool}.
class DesktopLeaderboard final : public Leaderboard {
  public:
    explicit DesktopLeaderboard(Files& files);
    DesktopLeaderboard(const DesktopLeaderboard&) = delete;  // its posts point into its own scores
    DesktopLeaderboard& operator=(const DesktopLeaderboard&) = delete;
    bool signed_in() const override { return signed_in_; }
    void sign_in() override;
    void show() override { ++shown_; }
    void post_score(std::string_view board_id, double score) override;
    struct Post {
        std::string_view board;  // the name kept in the scores, which live as long as this
        double score = 0;
    };
    // The posts of this session, the last 64 of them kept (an autosave posts every ten seconds).
    using Posts = BoundedRecord<Post, 64>;
    const Posts& posts() const { return posts_; }
    int shown() const { return shown_; }

  private:
    void save();
    Files& files_;
    bool failing_ = false;  // a write failed and was said
    bool signed_in_ = false;
    int shown_ = 0;
    Posts posts_;
    std::map<std::string, double, std::less<>> scores_;  // each board's last score, the file's own included
    std::string text_;                                   // the file's text, kept from one write to the next
};

// The share sheet copies the image to share-sent.png and completes at once with "Save" (code 8).
class DesktopShareSheet final : public ShareSheet {
  public:
    // A copy cut short by a kill is cleared at start.
    explicit DesktopShareSheet(Files& files) : files_(files) { files_.discard_temp(kCopyName); }
    void set_anchor(double x, double y) override { anchor_x_ = x, anchor_y_ = y; }
    void prepare() override;
    void add_text(const std::string& text) override { pending_.text = text; }
    void add_image(const std::string& path) override { pending_.image = path; }
    void add_link(const std::string& url) override { pending_.link = url; }
    void launch() override;
    bool completed() const override { return completed_; }
    int activity_code() const override { return completed_ ? 8 : -1; }
    std::string activity_name() const override { return completed_ ? "Save" : "None"; }

    static constexpr const char* kCopyName = "share-sent.png";
    struct Share {
        std::string text, image, link;
        double anchor_x = 0, anchor_y = 0;
        bool image_copied = false;
    };
    const std::vector<Share>& shares() const { return shares_; }

  private:
    Files& files_;
    double anchor_x_ = 0, anchor_y_ = 0;
    Share pending_;
    bool completed_ = false;
    std::vector<Share> shares_;
};

// Records every effect; `vibrate` (the browser build passes navigator.vibrate) really plays it as a
// vibration when set, and a stop stops one that may still run (an empty vibration).
class DesktopHaptics final : public Haptics {
  public:
    using Vibrate = std::function<void(const Vibration&)>;
    explicit DesktopHaptics(Vibrate vibrate = {}) : vibrate_(std::move(vibrate)) {}
    void play(int effect) override;
    void stop_all() override;
    const PlayedEffects& played() const override { return played_; }
    int stops() const { return stops_; }

  private:
    Vibrate vibrate_;
    PlayedEffects played_;
    int stops_ = 0;
    bool buzzing_ = false;  // a vibration started since the last stop (the game stops every idle frame)
};

// Records every URL; `open_fn` (the SDL build passes SDL_OpenURL) really opens it when set.
class DesktopUrlOpener final : public UrlOpener {
  public:
    explicit DesktopUrlOpener(std::function<void(const std::string&)> open_fn = {}) : open_fn_(std::move(open_fn)) {}
    void open(const std::string& url) override;
    const std::vector<std::string>& opened() const override { return opened_; }

  private:
    std::function<void(const std::string&)> open_fn_;
    std::vector<std::string> opened_;
};

class DesktopDebugOverlay final : public DebugOverlay {
  public:
    void show(bool on) override { shown_ = on; }
    bool shown() const override { return shown_; }

  private:
    bool shown_ = false;
};

// The legacy store `name` is <data dir>/<name>.json, a JSON object whose number members are read.
class DesktopLegacyStore final : public LegacyStore {
  public:
    explicit DesktopLegacyStore(Files& files) : files_(files) {}
    std::optional<std::map<std::string, double>> open(const std::string& name) override;
    // The number members of a store's JSON text; none when it is not a JSON object.
    static std::optional<std::map<std::string, double>> parse(std::string_view text);

  private:
    Files& files_;
};

class DesktopAppControl final : public AppControl {
  public:
    OsKind os() const override { return os_; }
    // Lets a test play the game as a phone would report itself.
    void pretend_os(OsKind os) { os_ = os; }
    int device_class() const override { return 0; }  // a desktop is no tablet
    // Recorded only: the runner keeps the screen saver off while a window plays, and a mouse has
    // no double-tap emulation.
    void set_power_saving(bool on) override { power_saving_ = on; }
    void set_double_tap_emulation(bool on) override { double_tap_ = on; }
    bool power_saving() const { return power_saving_; }
    bool prefers_reduced_flashing() const override { return reduced_flashing_; }
    void set_prefers_reduced_flashing(bool on) { reduced_flashing_ = on; }
    bool double_tap_emulation() const { return double_tap_; }
    void end() override { end_ = true; }
    void restart() override { restart_ = true; }
    bool end_requested() const override { return end_; }
    bool restart_requested() const override { return restart_; }
    void clear_restart() override { restart_ = false; }

  private:
    OsKind os_ = OsKind::desktop;
    bool end_ = false, restart_ = false;
    bool power_saving_ = true, double_tap_ = true, reduced_flashing_ = false;
};

struct DesktopServices {
    explicit DesktopServices(Files& files, std::function<void(const std::string&)> url_open = {},
                             DesktopHaptics::Vibrate vibrate = {})
        : analytics(files),
          leaderboard(files),
          share(files),
          haptics(std::move(vibrate)),
          url(std::move(url_open)),
          legacy(files) {}
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    DesktopAnalytics analytics;
    DesktopAdverts adverts;
    DesktopLeaderboard leaderboard;
    DesktopShareSheet share;
    DesktopHaptics haptics;
    DesktopUrlOpener url;
    DesktopPrompts prompts;
    DesktopDebugOverlay debug;
    DesktopLegacyStore legacy;
    DesktopAppControl app;
    Services services{analytics, adverts, leaderboard, share, haptics, url, prompts, debug, legacy, app};
};
