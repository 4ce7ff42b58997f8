/*
 * Builds bundles from in-memory entries in a temporary folder and checks what Bundle gives back
 * for them. The fixture's Write turns a list of paths and contents into a file, which a Bundle
 * then opens. One test follows a sound bundle through look-up, sharing and closing, and the other
 * two expect a DataError whose message holds the file's path, either from loading an asset or
 * already from opening.
 */
#include "platform/bundles/Bundle.h"

#include <gmock/gmock.h>

#include "platform/files/Files.h"
#include "platform/scene/Template.h"
#include "platform/text/Font.h"
#include "support/BundleFile.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Entries = BundleEntries;

// The folder of an entry's path is the asset's kind and the file's stem its name, so
// "template/Ship.json" is found as "template", "Ship". The child Mast is part of its ship: LoadAll
// counts 2 templates here, not 3.
const Entries SHIP = {{"template/Ship.json", R"({"name": "Ship", "children": [{"name": "Mast"}]})"},
                      {"template/Boat.json", R"({"name": "Boat"})"}};

class BundleTest : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const Entries& entries) const {
        return WriteBundle(folder.path / name, entries);
    }

    TempFolder folder;
};

TEST_F(BundleTest, FindsAssetsByKindAndNameUntilItIsClosed) {
    std::shared_ptr<Template> ship;
    {
        // The block bounds the bundle's life. LoadFromAny is given no bundle, so it finds this one
        // only while it is open.
        Bundle bundle(Write("ships.bundle", SHIP));
        EXPECT_TRUE(bundle.Contains("template", "Ship"));
        EXPECT_FALSE(bundle.Contains("font", "Ship"));
        EXPECT_EQ(bundle.Load("font", "Ship"), nullptr);
        EXPECT_EQ(bundle.LoadAll<Template>().size(), 2);

        ship = Bundle::LoadFromAny<Template>("Ship");
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->name, "Ship");
        EXPECT_EQ(bundle.Load<Template>("Ship"), ship) << "an asset is loaded once";
    }
    EXPECT_EQ(Bundle::LoadFromAny<Template>("Ship"), nullptr);
    EXPECT_EQ(ship->name, "Ship") << "an asset outlives its bundle";
}

TEST_F(BundleTest, EveryBrokenPartIsAnErrorThatNamesTheFile) {
    const std::string font = R"({"file": "fonts/Missing.ttf"})";
    const std::string noFont = R"({"file": "fonts/Bad.ttf"})";
    const Entries broken = {{"template/Ship.json", R"({"name": "Ship", "components": {"Nothing": {}}})"},
                            {"font/Missing.json", font},
                            {"font/Bad.json", noFont},
                            {"fonts/Bad.ttf", "not a font at all"},
                            {"textstyle/Plain.json", R"({"font": "Nowhere"})"},
                            {"template/Sound.json", R"({"name": "Sound"})"}};
    const auto file = Write("broken.bundle", broken);

    // Damages the stored bytes of the last template, which its checksum must catch.
    std::string bytes = ReadFile(file).value();
    // Old and new text are both 7 bytes long with their quotes, so sizes and positions in the file
    // stay true and only the content differs. The search relies on the entry being stored as plain
    // text.
    bytes.replace(bytes.find(R"("Sound")"), 7, R"("Sunk!")");
    ASSERT_FALSE(WriteFile(file, bytes));

    // Opening succeeds in spite of the broken entries; their errors come only when the asset
    // concerned is loaded.
    Bundle bundle(file);
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"template", "Ship"}, "unknown component \"Nothing\""},
        {{"font", "Missing"}, "fonts/Missing.ttf: no such entry"},
        {{"font", "Bad"}, "not a scalable font"},
        {{"textstyle", "Plain"}, "unknown font \"Nowhere\""},
        {{"template", "Sound"}, "CRC"},
    };
    for (const auto& [asset, reason] : cases) {
        const auto& [kind, name] = asset;
        EXPECT_THAT([&] { bundle.Load(kind, name); },
                    ThrowsMessage<DataError>(AllOf(HasSubstr(file.string()), HasSubstr(reason))))
            << kind << "/" << name;
    }
}

TEST_F(BundleTest, AMissingOrTruncatedFileIsAnErrorThatNamesIt) {
    const auto whole = Write("whole.bundle", SHIP);
    const std::string bytes = ReadFile(whole).value();
    // Half of the bytes are enough to have a file that exists but can't be opened as a bundle,
    // beside one that doesn't exist.
    const auto truncated = folder.Write("truncated.bundle", bytes.substr(0, bytes.size() / 2));
    for (const auto& file : {truncated, folder.path / "missing.bundle"})
        EXPECT_THAT([&] { Bundle{file}; }, ThrowsMessage<DataError>(HasSubstr(file.string())));
}

} // namespace
} // namespace tallowby::test
