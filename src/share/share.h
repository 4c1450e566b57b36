// The share page and the share: the polaroid with the picture and its three buttons (close,
// retake, share), the flash and highlight that fade after it, the picture's release once the page
// has closed, and share_my_swagity, which writes "share.png" and hands it to the share sheet.
// oShadow's update follows the launched share (track_share).
#pragma once
#include <array>
#include <string_view>

struct Game;
struct oUI;
struct oShadow;

inline constexpr const char* kShareFile = "share.png";

// One is picked uniformly for each share.
inline constexpr std::array<std::string_view, 10> kShareTexts{{
    "DO U WANT 2 B THE MOST #ZOQ QUICKSCOPER? TRY #FIZZARO ",
    "DOWNLOAD AND TRY 2 CONFIRM LOOMINATI IN #FIZZARO #ZOQ ",
    "#FIZZARO WILL INSCREASE YOUR $WEG LVL #ZOQ ",
    "IT IS 2SPOOKY4U TO PLAY #FIZZARO? #ZOQ ",
    "WANT 2 BECOME #ZOQ? EVOLVE IN #FIZZARO: ",
    "U FOKIN WOT M8? #FIZZARO #ZOQ ",
    "THERES NO TIME 2 EXPLANE. QUICKSCOPE IN #FIZZARO #ZOQ ",
    "DOWNLOAD #FIZZARO AND MAKE 360 NOSCOPE AROUND THE MAP #ZOQ ",
    "NOSCOPE SUM SCRUBZ IN #FIZZARO #ZOQ ",
    "ILL REKTSCOPE U LIKE A PUSSY IN #FIZZARO #ZOQ ",
}};

// The name the analytics get for the activity the share sheet reports by code (-2: the sheet's own
// name, which the caller gives).
std::string_view share_activity_name(int code, std::string_view sheet_name);

// The page while oUI's `share` is above 0: drawn, and its buttons answered (also while it fades).
void draw_share(Game& g, oUI& ui);
// After the page, every overlay draw: the flash and the retake highlight fade, and the picture is
// let go once the page is closed and not wanted.
void share_page_after(Game& g, oUI& ui);
// The share: "share.png" written anew, one of the texts, the store link, the share sheet, the
// analytics event and oShadow's tracking flag. When the picture cannot be written it says so on
// stderr and hands nothing to the sheet.
void share_my_swagity(Game& g, oUI& ui);
// oShadow's tracking of a launched share, after its other work in its update.
void track_share(Game& g, oShadow& shadow);
