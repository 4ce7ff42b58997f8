/*
 * Runs the assets controller against a local server and checks where a bundle comes from: the
 * shipped folder, the cache on disk or a download. A test hosts its bundles first and then calls
 * Start, which loads the catalogue into a new controller; a further Start acts as a restart that
 * keeps the files on disk. Logged errors and the server's request list show what happened behind a
 * result.
 */
#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"
#include "services/assets/AssetsTest.h"

namespace tallowby::test {
namespace {

using assets::LoadingStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Matches a callable that throws this type of error with the text somewhere in its message.
template <class Error = std::exception>
auto Fails(const std::string& text) {
    return testing::ThrowsMessage<Error>(HasSubstr(text));
}

using Assets = AssetsTest;

TEST_F(Assets, IndexedBundleLoadsWithoutTheNetwork) {
    const Item item = Host("ui");
    // The id and file name must agree with what Host gives the first bundle: id 1 and
    // "ui-1/ui.bundle".
    const std::string entry = R"({"id": 1, "fileName": "ui-1/ui.bundle"})";
    folder.Write("shipped/bundles_ui", MakeBundle());
    folder.Write("shipped/BundlesCacheInfo.txt", R"({"bundles": [)" + entry + "]}");
    Start();

    const auto factory = Load(item);
    EXPECT_EQ(factory->Instantiate("Chest")->name, "Chest");
    // The lookup goes by the bare name, so neither the folder nor the extension has to match the
    // "template/Chest.json" in the archive.
    EXPECT_EQ(factory->Get<Template>("props/Chest.yaml")->name, "Chest");
    EXPECT_FALSE(factory->Instantiate("Nothing", {}, true));
    EXPECT_THAT([&] { factory->Instantiate("Nothing"); }, Fails("Asset 'Nothing' wasn't found in bundle 'bundles_ui'"));
    EXPECT_THAT(local->traffic.Requests(), IsEmpty());

    controller->DestroyAssetFactory(factory);
    EXPECT_THAT([&] { factory->Instantiate("Chest"); }, Fails("Factory 'bundles_ui' was disposed"));

    // A zip archive keeps its directory at the end, so the first 50 bytes can't be opened. The old
    // factory was destroyed above, so this load reads the file again.
    folder.Write("shipped/bundles_ui", MakeBundle().substr(0, 50));
    const auto damaged = Load(item);
    EXPECT_EQ(damaged->Status(), LoadingStatus::Error);
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Bundle 'bundles_ui' loading failed")));
    EXPECT_THAT([&] { damaged->Instantiate("Chest"); }, Fails("shipped/bundles_ui: Not a zip archive"))
        << "the first fault, not the disposal after it";

    folder.Write("shipped/BundlesCacheInfo.txt", R"({"bundles": [)" + entry + "," + entry + "]}");
    Start();
    EXPECT_FALSE(controller->HasBundle(item)) << "an index that repeats itself counts as empty";
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("shipped/BundlesCacheInfo.txt is damaged, so no bundle counts as "
                                                     "shipped: The bundle index repeats ui-1/ui.bundle")));
}

TEST_F(Assets, OtherBundleDownloadsOnceAndThenComesFromTheCache) {
    const Item item = Host("island");
    Start();
    EXPECT_FALSE(controller->HasBundle(item));

    // The second request comes while the first is still under way, and both must end with the same
    // factory.
    const auto first = controller->GetAssetFactoryAsync(item);
    EXPECT_EQ(Load(item), Await(first));
    EXPECT_EQ(first.Result()->Status(), LoadingStatus::Success);

    Start();
    EXPECT_TRUE(controller->HasBundle(item));
    EXPECT_EQ(Load(item)->Status(), LoadingStatus::Success);
    EXPECT_EQ(Downloads(item), 1);

    Start();
    // The damaged file no longer matches the catalogue's checksum, so the load falls back to a
    // second download instead of failing.
    folder.Write(system.bundleCache.FileOf("island", 1), "damaged on disk");
    EXPECT_EQ(Load(item)->Status(), LoadingStatus::Success);
    EXPECT_EQ(Downloads(item), 2);

    controller->DeleteFromCache(item);
    EXPECT_FALSE(controller->HasBundle(item));
}

TEST_F(Assets, BadDownloadEndsInErrorAndIsNotKept) {
    const Item checked = Host("checked");
    const Item unchecked = Host("unchecked");
    // This value switches the checksum test off, so the bad body gets as far as being opened as a
    // bundle and fails there with another message.
    unchecked->file.crc = "undefined";
    Start();

    for (const auto& [item, reason] : {std::pair(checked, "checksum"), {unchecked, "Null web bundle"}}) {
        SCOPED_TRACE(item->title);
        local->traffic.SetFault(item->file.binary, {.body = "not a bundle"});
        EXPECT_EQ(Load(item)->Status(), LoadingStatus::Error);
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr(reason), HasSubstr("loading failed")));
        EXPECT_FALSE(controller->HasBundleRequested(item));
        EXPECT_FALSE(controller->HasBundle(item));

        // Nothing of the failure may remain, neither a pending request nor a cached file, or this
        // retry could not succeed.
        local->traffic.ClearFaults();
        EXPECT_EQ(Load(item)->Status(), LoadingStatus::Success);
    }
}

TEST_F(Assets, CatalogueCannotReachOutsideTheCache) {
    const Item item = Host("trap");
    const auto save = folder.Write("persistent/BundleCache/other/1.bundle", "kept");
    Start();

    // The file names are empty, "..", and ".." followed by the extension. Both deletion and
    // loading must refuse them before a file is touched or the server is asked.
    for (const char* binary : {"a/", "a/..", "a/...bundle"}) {
        item->file.binary = binary;
        controller->DeleteFromCache(item);
        EXPECT_EQ(Load(item)->Status(), LoadingStatus::Error) << binary;
    }
    errors.Take();
    EXPECT_EQ(ReadFile(save), "kept");
    EXPECT_THAT(local->traffic.Requests(), IsEmpty());
}

TEST_F(Assets, DependenciesLoadInOrderUntilOneFails) {
    // "GOOD" must find the bundle titled "good", as titles are matched without regard to case.
    const Item top = Host("top", {"GOOD", "bad", "late"});
    const Item good = Host("good");
    const Item bad = Host("bad");
    Host("late");
    local->traffic.SetFault(bad->file.binary, {.status = 404});
    Start();

    EXPECT_EQ(Load(top)->Status(), LoadingStatus::Error);
    // The bundle itself comes first and then its dependencies in their listed order. "late" is
    // never asked for, because "bad" fails before it.
    EXPECT_THAT(local->traffic.Requests(), ElementsAre(top->file.binary, good->file.binary, bad->file.binary));
    EXPECT_TRUE(controller->HasBundleRequested(good));
    EXPECT_FALSE(controller->HasBundleRequested(top));
    EXPECT_THAT(errors.Take(), SizeIs(2));
}

// Ids follow the order of hosting, so "a" is 1 and "c" is 3. The ring closes at "c", whose "A"
// leads back to "a". In the diamond, "base" is reached twice but never from itself, which is no
// cycle.
TEST_F(Assets, CyclesOfAnyLengthAreFoundButDiamondsAreNot) {
    const Item ring = Host("a", {"b"});
    Host("b", {"c"});
    const Item closing = Host("c", {"A"});
    const Item diamond = Host("d", {"left", "right"});
    Host("left", {"base"});
    Host("right", {"base"});
    Host("base", {"leaf"});
    Host("leaf");
    Start();

    EXPECT_EQ(bundles.HasCircularDependencies(*ring), std::pair(true, closing->id));
    EXPECT_FALSE(bundles.HasCircularDependencies(*diamond).first);
    EXPECT_THAT([&] { Load(ring); }, Fails("Bundle id 1 has circular dependency to itself in bundle id 3"));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Failed to load bundle 'bundles_a'")));
}

TEST_F(Assets, CancelledLoadReleasesAllWhoWaitForIt) {
    const Item item = Host("island");
    local->traffic.SetFault(item->file.binary, {.silent = true});
    Start();
    CancellationSource source;
    const auto first = controller->GetAssetFactoryAsync(item, false, source.Token());
    const auto second = controller->GetAssetFactoryAsync(item);
    // The cancellation has to hit a download in progress, so the test waits until the server has
    // seen the request.
    ASSERT_TRUE(RunUntilAsked(item->file.binary));
    source.Cancel();

    EXPECT_THROW(Await(first), CancelledError);
    // Only the caller whose token was cancelled gets the exception. The other shares the load and
    // receives a factory that reports the cancellation.
    EXPECT_EQ(Await(second)->Status(), LoadingStatus::Cancelled);
    EXPECT_FALSE(controller->HasBundleRequested(item));
}

TEST_F(Assets, EarlyAtlasRequestIsAnsweredByThePreload) {
    const Item item = Host("ui");
    Start();
    int answers = 0;
    const auto ask = [&] { SpriteAtlas::Requested().Invoke("icons", [&](const SpriteAtlas&) { ++answers; }); };

    ask();
    const auto factory = Load(item);
    // Loading the bundle is not enough: the waiting request is answered when the atlases are
    // preloaded, and later requests are answered at once.
    EXPECT_EQ(answers, 0);
    Await(factory->PreloadAllAtlasesAsync());
    EXPECT_EQ(answers, 1);
    ask();
    EXPECT_EQ(answers, 2);
}

} // namespace
} // namespace tallowby::test
