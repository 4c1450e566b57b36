// The analytics a played session (start, pages, a purchase, a skin unlock, the info link) leaves
// in analytics.jsonl: each screen view and event of the catalogue in the order the player caused
// them, nothing missing and nothing extra (the console's autoplay purchases send none).
#include "economy/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "console_rig.h"
#include "fizzaro_settings.h"
#include "frenzy/oZOQ.h"

namespace {

std::vector<std::string> logged(const std::string& dir) {
    std::vector<std::string> out;
    std::ifstream in(dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        const std::string kind = j["kind"];
        out.push_back(kind == "start"    ? "start " + j["property"].get<std::string>()
                      : kind == "screen" ? j["name"].get<std::string>()
                                         : j["category"].get<std::string>() + " / " + j["action"].get<std::string>());
    }
    return out;
}

}  // namespace

TEST(Analytics, AScriptedSessionLogsTheCatalogueRowsItWentThrough) {
    ConsoleRig r;
    const UiLayout L = r.layout();
    const double W = r.g().w, H = r.g().h;
    r.tap(W / 2, H * 0.6);  // start tap
    r.frames(130);          // frenzy mode ends
    r.g().rizadozeza = 1000;
    r.open_memes();
    const ShopMetrics m = r.shop();
    r.tap(0.83 * W, m.row_top(0, r.ui().story) + 0.37 * m.p * m.sd);  // buys a BEARDIE
    r.tap(50, H - m.B / 2);                                           // the shop's back button
    r.frames(80);
    r.tap(W / 2 + L.wI * L.k / 2, L.row_y + 8);  // skins shop
    r.frames(40);
    r.g().totaltime = 700;
    r.g().shared = 1;
    const ShopMetrics sk = shop_metrics(r.g(), 1);
    auto press_status = [&](int i) { r.tap(0.83 * W, sk.row_top(i, r.ui().story) + 0.25 * sk.p * sk.sd); };
    press_status(1);  // unlocks and selects SHREKER
    ASSERT_EQ(r.g().skinu[1], 1);
    press_status(0);  // back to a skin unlocked before: no event
    ASSERT_EQ(r.g().skin, 0);
    r.key(Key::Backspace);
    r.frames(80);
    r.tap(W / 2, L.upper_y - 12);  // info page
    r.frames(60);
    r.tap(W / 2, 0.8 * H);  // its link
    r.frames(60);
    r.tap(W / 2 + L.wI * L.k, L.upper_y - 12);  // share button
    r.frames(30);
    const double sp = 0.8 * W / r.g().assets.sprite("sPolaroid").w;
    r.tap(W / 2 + 110 * sp, H / 2 + 160 * sp);  // the page's share button
    r.frame();                                  // the completed share reported
    r.tap(W / 2 - 110 * sp, H / 2 + 160 * sp);  // the page's close button
    r.frames(30);
    r.open_console("play");  // the autoplay's purchases send nothing
    r.tap(W / 2, H * 0.6);
    r.g().rizadozeza = 100000;
    r.frames(10);
    ASSERT_GE(r.g().meme[1], 1);

    const std::vector<std::string> want = {
        std::string("start ") + settings::analytics_id_ios,
        "Hello, iOS!",
        "In Game",
        "Main Screen",
        "Memes Shop",
        "BEARDIE / 1",
        "Main Screen",
        "Skins Shop",
        "Skin unlocked! / SHREKER",
        "Main Screen",
        "Info Page",
        "Insta / 1",
        "Main Screen",
        "Share Page",
        "Share / Share",
        "Share / Save",
        "Main Screen",
        "In Game",
    };
    EXPECT_EQ(logged(r.dir), want);
}

TEST(Analytics, ARowsFixedFieldsWinAndOnlyCatalogueMemesAreSent) {
    ConsoleRig r;
    send_event(r.g(), Event::share_opened, "ignored");
    send_event(r.g(), Event::share_done, "Save");
    send_meme_bought(r.g(), 14, 3);
    send_meme_bought(r.g(), 15, 1);  // no such meme: nothing
    const auto& sent = r.hp.desktop.analytics.sent();
    ASSERT_EQ(sent.size(), 4u);  // start-up's view, then the three
    EXPECT_EQ(sent[1].name + "/" + sent[1].action, "Share/Share");
    EXPECT_EQ(sent[2].name + "/" + sent[2].action, "Share/Save");
    EXPECT_EQ(sent[3].name + "/" + sent[3].action, "ANONYMOUS/3");
}
