// The analytics catalogue: every screen view and event the game sends, one row each with the
// sender that owns it. Senders name a row, never a literal, so the catalogue is the whole list of
// what can reach the analytics service. It sits at the bottom of the subsystems, with the tables
// whose titles it sends, since every subsystem above reports through it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Game;

enum class Screen : std::uint8_t {
    hello_android,  // start-up on Android
    hello_ios,      // start-up on every other platform (iOS and the desktop build)
    in_game,        // a start tap starts frenzy mode
    main_screen,    // frenzy mode ends; Backspace; a page is closed
    memes_shop,     // the meme shop button
    skins_shop,     // the skins shop button
    info_page,      // the info button
    share_page,     // the share button
};

enum class Event : std::uint8_t {
    meme_bought,    // category: the meme's title; action: the new count owned
    skin_unlocked,  // a skin selected for the first time in the skins shop; action: its title
    insta,          // the info page's link followed; action: the new insta count
    share_opened,   // the share sheet opened from the share page; action "Share"
    share_done,     // a completed share reported (not on Android); action: the activity's name
};

struct ScreenRow {
    Screen id;
    std::string_view name;
    std::string_view sender;  // who sends it, for readers of the catalogue
};

struct EventRow {
    Event id;
    std::string_view category;  // empty: the caller names it (the meme's title)
    std::string_view action;    // empty: the caller gives it
    std::string_view sender;
};

inline constexpr std::array<ScreenRow, 8> kScreenViews{{
    {Screen::hello_android, "Hello, Android!", "start-up"},
    {Screen::hello_ios, "Hello, iOS!", "start-up"},
    {Screen::in_game, "In Game", "oZOQ start tap"},
    {Screen::main_screen, "Main Screen", "oZOQ frenzy end, oUI Back key and page closes, share close"},
    {Screen::memes_shop, "Memes Shop", "oUI meme shop button"},
    {Screen::skins_shop, "Skins Shop", "oUI skins shop button"},
    {Screen::info_page, "Info Page", "oUI info button"},
    {Screen::share_page, "Share Page", "oUI share button"},
}};

inline constexpr std::array<EventRow, 5> kEvents{{
    {Event::meme_bought, "", "", "meme shop purchase (not the autoplay)"},
    {Event::skin_unlocked, "Skin unlocked!", "", "skins shop first selection (not the autoplay)"},
    {Event::insta, "Insta", "", "info page link"},
    {Event::share_opened, "Share", "Share", "share page opens the share sheet"},
    {Event::share_done, "Share", "", "oShadow share tracking, first update after the launch"},
}};

constexpr const ScreenRow& screen_row(Screen s) {
    return kScreenViews[static_cast<std::size_t>(s)];
}
constexpr const EventRow& event_row(Event e) {
    return kEvents[static_cast<std::size_t>(e)];
}

// Sends screen view `s`.
void send_screen(Game& g, Screen s);
// Sends event `e`; `action` fills a row without a fixed action, `category` one without a fixed
// category (only the meme purchase). A fixed field of the row always wins.
void send_event(Game& g, Event e, std::string_view action = {}, std::string_view category = {});
// The meme purchase event: the meme's title and its new count in decimal.
void send_meme_bought(Game& g, int meme, std::int64_t count);
