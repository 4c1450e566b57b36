// The share: "share.png" written anew as a 512 x 512 PNG on every press, what the share sheet is
// handed, the analytics events, the desktop's completed share setting `shared` and saving (so the
// SHREKER condition reads "SHARED!"), a picture that cannot be written, and Android's tracking.
#include "share/share.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "core/phone_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "platform/services/desktop.h"
#include "services/oShadow.h"
#include "share_rig.h"

namespace {

// Width and height of a readable PNG, {0, 0} when it is none.
std::pair<int, int> png_size(const std::string& file) {
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> px(stbi_load(file.c_str(), &w, &h, &n, 4), stbi_image_free);
    return px ? std::pair{w, h} : std::pair{0, 0};
}

ShareRig& opened(ShareRig& r) {
    r.open_share();
    r.frames(30);
    return r;
}

}  // namespace

TEST(Share, WritesSharePngAnewOnEveryPressAndHandsItOver) {
    ShareRig r;
    opened(r);
    const std::string file = r.hp.files.path(kShareFile);
    for (int press = 0; press < 2; ++press) {
        std::ofstream(file) << "an old file in the way";
        r.press_button(1);
        EXPECT_EQ(png_size(file), (std::pair{512, 512})) << press;
        const auto& shares = r.hp.desktop.share.shares();
        ASSERT_EQ(shares.size(), static_cast<std::size_t>(press + 1));
        const auto& s = shares.back();
        EXPECT_NE(std::find(kShareTexts.begin(), kShareTexts.end(), s.text), kShareTexts.end()) << s.text;
        EXPECT_EQ(s.link, settings::store_link_ios) << "the desktop takes the iOS link";
        EXPECT_EQ(s.image, kShareFile);
        EXPECT_TRUE(s.image_copied);
        const double s1 = 0.8 * r.g().w / r.g().assets.sprite("sPolaroid").w;
        EXPECT_DOUBLE_EQ(s.anchor_x, r.g().w / 2.0 + 110 * s1);
        EXPECT_DOUBLE_EQ(s.anchor_y, r.g().h / 2.0 + 160 * s1);
        // Sent before any outcome is known; oShadow's first update after the launch, in the next
        // frame, reports the completed share by its activity.
        const auto& sent = r.hp.desktop.analytics.sent();
        EXPECT_EQ(sent.back().name + "/" + sent.back().action, "Share/Share");
        r.frame();
        EXPECT_EQ(sent.back().name + "/" + sent.back().action, "Share/Save");
        r.frames(5);
    }
    EXPECT_EQ(r.scene().one<oShadow>().share, 0);
}

TEST(Share, ACompletedDesktopShareSetsSharedSavesAndUnlocksTheCondition) {
    ShareRig r;
    ASSERT_EQ(r.g().shared, 0);
    opened(r);
    r.press_button(1);
    r.frame();
    EXPECT_EQ(r.g().shared, 1);
    GameRig again(r.dir);
    again.start();
    EXPECT_EQ(again.g().shared, 1) << "saved at once";

    r.press_button(-1);
    r.frames(30);
    const UiLayout L = r.layout();
    r.tap(r.g().w / 2.0 + L.wI * L.k / 2, L.row_y + 8);  // skins shop
    r.frames(80);
    r.hp.gfx.clear();
    r.frame();
    EXPECT_FALSE(r.hp.gfx.find_text("SHARED!").empty());
    EXPECT_TRUE(r.hp.gfx.find_text("NOT SHARED YET").empty());
}

TEST(Share, APictureThatCannotBeWrittenSharesNothingAndSaysSo) {
    ShareRig r;
    opened(r);
    std::filesystem::create_directories(r.hp.files.path(kShareFile) + "/inside");  // a folder in the way
    const auto sent = r.hp.desktop.analytics.sent().size();
    testing::internal::CaptureStderr();
    r.press_button(1);
    r.frames(3);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fizzaro: cannot write the share picture"), std::string::npos) << err;
    EXPECT_TRUE(r.hp.desktop.share.shares().empty());
    EXPECT_EQ(r.hp.desktop.analytics.sent().size(), sent) << "no share reported that never opened";
    EXPECT_EQ(r.g().shared, 0);
    EXPECT_EQ(r.ui().sharep, 1) << "the page stays open";
}

// The picture is replaced the way the save is: a new one that cannot be put in place (as a kill or
// a full disk would leave it) leaves the old picture whole, never none, and no temporary file; a
// temporary picture a kill left behind is gone by the next start. The share sheet's copy too.
TEST(Share, ANewPictureReplacesTheOldWholeOrNotAtAll) {
    ShareRig r;
    opened(r);
    const std::string file = r.hp.files.path(kShareFile);
    const std::string old = "the picture shared last time";
    std::ofstream(file) << old;
    r.hp.files.fail_next_rename();
    testing::internal::CaptureStderr();
    r.press_button(1);
    r.frames(3);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fizzaro: cannot write the share picture"), std::string::npos) << err;
    EXPECT_EQ(r.hp.files.read(kShareFile), old) << "the old picture is kept whole";
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    for (const char* tmp : {"share.png.tmp", "share-sent.png.tmp"}) std::ofstream(r.hp.files.path(tmp)) << "half";
    GameRig next(r.dir);
    next.start();
    for (const char* tmp : {"share.png.tmp", "share-sent.png.tmp"})
        EXPECT_FALSE(std::filesystem::exists(r.hp.files.path(tmp))) << tmp;
    EXPECT_EQ(r.hp.files.read(kShareFile), old);
}

// A FIFO where the share sheet takes the picture from is refused at once, not waited on.
TEST(Share, TheShareSheetNeverWaitsOnAFifo) {
    Files files(fresh_dir("share-fifo"));
    ASSERT_EQ(::mkfifo(files.path("pic.png").c_str(), 0644), 0);
    DesktopShareSheet sheet(files);
    sheet.prepare();
    sheet.add_image("pic.png");
    sheet.launch();
    ASSERT_EQ(sheet.shares().size(), 1u);
    EXPECT_FALSE(sheet.shares().back().image_copied);
}

TEST(Share, ActivityNamesByCode) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{-2, "the sheet's own"}, {-1, "None"}, {0, "Facebook"}, {7, "Assign to contact"},
                 {13, "Airdrop"},         {14, "---"},  {-3, "---"}};
    for (const auto& c : cases) EXPECT_EQ(share_activity_name(c.code, "the sheet's own"), c.name) << c.code;
}

// On Android the game cannot learn the outcome: from the launch until the next press every update
// counts the share and saves.
TEST(Share, AndroidCountsTheShareAndSavesUntilTheNextPress) {
    PhoneRig r(OsKind::android, 3);
    Game& g = r.g();
    const UiLayout L = ui_layout(g);
    r.tap(g.w / 2.0 + L.wI * L.k, L.upper_y - 12);
    r.frames(30);
    const double s1 = 0.8 * g.w / g.assets.sprite("sPolaroid").w;
    r.tap(g.w / 2.0 + 110 * s1, g.h / 2.0 + 160 * s1);
    const auto& shares = r.hp.desktop.share.shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].link, settings::store_link_android);
    EXPECT_DOUBLE_EQ(shares[0].anchor_x, g.w / 4.0 + 55 * s1) << "halved on device class 3";
    EXPECT_DOUBLE_EQ(shares[0].anchor_y, g.h / 4.0 + 80 * s1);
    for (int i = 0; i < 3; ++i) {
        r.hp.files.remove(kSaveFile);
        r.frame();
        EXPECT_EQ(g.shared, 1);
        EXPECT_TRUE(r.hp.files.exists(kSaveFile)) << "saved in update " << i;
    }
    const auto events = r.hp.desktop.analytics.sent().size();
    r.tap(300, 150);  // anywhere: the next press ends the counting
    r.hp.files.remove(kSaveFile);
    r.frames(5);
    EXPECT_FALSE(r.hp.files.exists(kSaveFile));
    EXPECT_EQ(r.hp.desktop.analytics.sent().size(), events) << "Android reports no activity";
}

// Every one of the share texts can be the one handed over: a pick that lost its last text would
// still vary.
TEST(Share, EveryShareTextComesUp) {
    ShareRig r;
    opened(r);
    std::set<std::string> texts;
    for (int press = 0; press < 80 && texts.size() < kShareTexts.size(); ++press) {
        r.press_button(1);
        const auto& shares = r.hp.desktop.share.shares();
        ASSERT_FALSE(shares.empty());
        texts.insert(shares.back().text);
        r.frames(2);
    }
    EXPECT_EQ(texts.size(), kShareTexts.size());
}
