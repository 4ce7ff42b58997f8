/*
 * Checks the built content as a whole: that its assets load, that the text keys in templates and
 * the clip names in the game's enums can be found, and that a preview picture has the expected
 * size and colours. GoogleTest makes a new fixture, and so a new ContentFolder, for each test. The
 * checks inside loops are non-fatal, so one run lists every mistake it meets.
 */
#include <gtest/gtest.h>

#include "game/app/audio/SoundNames.h"
#include "platform/scene/Template.h"
#include "platform/text/Text.h"
#include "preview/ContentFolder.h"
#include "preview/Stage.h"
#include "services/audio/AudioDatabase.h"

namespace tallowby::preview {
namespace {

class Content : public testing::Test {
protected:
    ContentFolder content{CORVETTA_BUILD_DIR};
};

TEST_F(Content, EveryAssetOfEveryBundleLoads) {
    // Fatal, unlike the checks below: with no bundles found, the loop could have nothing to report
    // and the test would pass.
    ASSERT_TRUE(content.Bundles().contains("builtin"));
    for (const std::string& mistake : content.LoadEverything())
        ADD_FAILURE() << mistake;
}

TEST_F(Content, EveryLocaleKeyInATemplateHasItsText) {
    const auto texts = content.Texts("en");
    for (const auto& each : content.Find<Template>(".*")) {
        for (const Ref<Text>& text : each->Root().GetAllInChildren<Text>()) {
            const std::string key = *Fields::Of(*text).Find("key")->As<std::string>();
            // A Text with an empty key needs no entry.
            EXPECT_TRUE(key.empty() || texts.contains(key))
                << text->GetNode().Path() << ": content/locales/ has no text \"" << key << '"';
        }
    }
}

TEST_F(Content, EverySoundAndTrackTheGameNamesIsInAnAudioDatabase) {
    const auto databases = content.Find<audio::AudioDatabase>(".*");
    for (const auto& database : databases)
        database->Setup();
    // One database that holds the name is enough. With no databases at all, any_of is false and
    // every name fails.
    const auto check = [&](auto names) {
        for (const std::string_view name : game::EnumNames(names))
            EXPECT_TRUE(std::ranges::any_of(databases, [&](const auto& database) { return database->Contains(name); }))
                << "no audio database holds the clip \"" << name << '"';
    };
    check(game::SoundNames{});
    check(game::MusicNames{});
}

TEST_F(Content, APreviewShowsItsSubjectAtThePlayersSize) {
    Stage stage({.texts = {"Label=Play"}});
    const Bitmap picture = stage.Shoot(*content.Find<Template>("builtin:KitButton").at(0)).at(0);

    EXPECT_NEAR(picture.width, 480, 20);
    // The face is judged by a margin at one point near the left edge, at mid-height, while label
    // pixels count only if they are exactly opaque white, which blended edges are not.
    const Pixel face = picture.At(60, picture.height / 2);
    EXPECT_GT(face.g, face.b + 100) << "the face is green";
    EXPECT_GT(std::ranges::count(picture.pixels, Pixel{255, 255, 255, 255}), 1000) << "the label is white";
}

} // namespace
} // namespace tallowby::preview
