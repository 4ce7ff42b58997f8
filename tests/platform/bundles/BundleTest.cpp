#include "platform/bundles/Bundle.h"

#include <gmock/gmock.h>
#include <zip.h>

#include "platform/files/Files.h"
#include "platform/scene/Template.h"
#include "platform/text/Font.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using Entries = std::vector<std::pair<std::string, std::string>>;

const Entries SHIP = {{"template/Ship.json", R"({"name": "Ship", "children": [{"name": "Mast"}]})"},
                      {"template/Boat.json", R"({"name": "Boat"})"}};

class BundleTest : public testing::Test {
protected:
    /// Writes a bundle whose entries are stored as they are, so that a test can find their bytes in the file.
    std::filesystem::path Write(const std::string& name, const Entries& entries) const {
        const auto file = folder.path / name;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [entry, bytes] : entries) {
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, 0);
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
        zip_close(archive);
        return file;
    }

    TempFolder folder;
};

TEST_F(BundleTest, FindsAssetsByKindAndNameUntilItIsClosed) {
    std::shared_ptr<Template> ship;
    {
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
    bytes.replace(bytes.find(R"("Sound")"), 7, R"("Sunk!")");
    ASSERT_FALSE(WriteFile(file, bytes));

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
    const auto truncated = folder.Write("truncated.bundle", bytes.substr(0, bytes.size() / 2));
    for (const auto& file : {truncated, folder.path / "missing.bundle"})
        EXPECT_THAT([&] { Bundle{file}; }, ThrowsMessage<DataError>(HasSubstr(file.string())));
}

} // namespace
} // namespace tallowby::test
