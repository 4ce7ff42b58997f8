/*
 * Tests the download queue below the assets controller, and the group that joins several downloads
 * into one batch with a common progress. Faults set on the local server hold downloads at a known
 * point, so a test can pause, cancel or dispose at that moment and then clear the faults to let
 * the rest finish. Group tests record the loading events in the fixture and compare them at the
 * end.
 */
#include "services/assets/AssetsTest.h"
#include "services/assets/WebAssetBundleLoadingGroup.h"

namespace tallowby::test {
namespace {

using assets::LoadingStatus;
using localserver::Traffic;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

constexpr uint32_t MEGABYTE = 1 << 20;

struct BundleDownloads : AssetsTest {
    using Request = Task<assets::WebAssetBundleLoadingManager::Request>;

    // The group was built on the controller, so it is disposed before the base destructor disposes
    // the controller.
    ~BundleDownloads() override {
        if (group)
            group->Dispose();
    }

    // Goes straight to the manager, past the controller's factories, and with the cache not
    // allowed as a source.
    Request Fetch(const Item& item) { return Manager().AddRequest(Manager().UriOf(*item), item, false, {}, {}); }

    // Returns with five downloads running and the sixth queued. The silent fault stays set, so the
    // caller must clear it before a download can finish.
    std::vector<Request> FetchSixFromASilentServer() {
        local->traffic.SetFault(Traffic::ANY, {.silent = true});
        std::vector<Item> items;
        for (const char* title : {"a", "b", "c", "d", "e", "f"})
            items.push_back(Host(title));
        Start();
        std::vector<Request> requests;
        for (const Item& item : items)
            requests.push_back(Fetch(item));
        EXPECT_TRUE(RunUntil([&] { return local->traffic.Requests().size() >= 5; }));
        return requests;
    }

    void StartGroup() {
        Start();
        group = std::make_shared<assets::WebAssetBundleLoadingGroup>(*controller);
        listening = group->onLoadingStatusChanged.Subscribe([this](bool loading) { events.push_back(loading); });
    }

    [[nodiscard]] bool FinishBatch() {
        return RunUntil([&] { return !group->IsLoading(); });
    }

    std::shared_ptr<assets::WebAssetBundleLoadingGroup> group;
    std::vector<bool> events;
    // Declared last and so destroyed first: the callback writes to the events above.
    Subscription listening;
};

TEST_F(BundleDownloads, AskForTheirFileWithOneSlashAfterTheBase) {
    const Item item = Host("a");
    Start();
    EXPECT_EQ(Manager().UriOf(*item), local->StaticUrl() + "/a-1/a.bundle");
}

TEST_F(BundleDownloads, RunFiveAtATimeAndRestartAfterAPause) {
    const auto requests = FetchSixFromASilentServer();
    // Gives the sixth request time to start, if the limit of five did not hold it back.
    RunFrames(20);
    EXPECT_THAT(local->traffic.Requests(), SizeIs(5));

    Manager().Pause();
    local->traffic.ClearFaults();
    RunFrames(40);
    EXPECT_THAT(local->traffic.Requests(), SizeIs(5));

    Manager().Start();
    for (const Request& request : requests)
        EXPECT_EQ(Await(request)->status, LoadingStatus::Success);
    // The five that were interrupted are asked for again and the sixth for the first time: 5 + 6 =
    // 11.
    EXPECT_THAT(local->traffic.Requests(), SizeIs(11));
}

TEST_F(BundleDownloads, SurviveAPauseThatEndsInTheSameFrame) {
    const auto requests = FetchSixFromASilentServer();
    // No frame runs between the two calls, so the interrupted downloads have not yet seen the
    // pause when the queue starts again.
    Manager().Pause();
    Manager().Start();
    local->traffic.ClearFaults();

    for (const Request& request : requests)
        EXPECT_EQ(Await(request)->status, LoadingStatus::Success);
}

TEST_F(BundleDownloads, EndCancelledAtDisposalWhetherRunningOrQueued) {
    const auto requests = FetchSixFromASilentServer();
    Manager().Dispose();

    // Five of these were running and one was queued; both kinds must end, or the wait would not.
    for (const Request& request : requests)
        EXPECT_THROW(Await(request), CancelledError);
}

TEST_F(BundleDownloads, TimeoutIsLoggedButAnUnreachableHostIsNot) {
    const Item item = Host("slow");
    local->traffic.SetFault(Traffic::ANY, {.stallAfter = 10});
    Start();
    const Request request = Fetch(item);
    ASSERT_TRUE(RunUntilAsked(item->file.binary));
    // The server sends 10 bytes and stalls, so moving the clock forward is what triggers the
    // timeout.
    clock.Advance(10);
    EXPECT_EQ(Await(request)->status, LoadingStatus::Error);

    Manager().staticUrl = std::string("https://") + DEAD_HOST;
    EXPECT_EQ(Await(Fetch(item))->status, LoadingStatus::Error);
    // Taken after both failures, so a single entry shows that the unreachable host logged nothing.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("canceled due to timeout")));
}

TEST_F(BundleDownloads, CallerWhoGaveUpInTheQueueIsNotServedFromTheCache) {
    const Item item = Host("island");
    Start();
    EXPECT_EQ(Await(Fetch(item))->status, LoadingStatus::Success);

    CancellationSource source;
    // The file is in the cache by now and may be used, yet the cancellation comes before a frame
    // has run and must win.
    const Request request = Manager().AddRequest(Manager().UriOf(*item), item, true, {}, source.Token());
    source.Cancel();
    EXPECT_THROW(Await(request), CancelledError);
    EXPECT_EQ(Downloads(item), 1);
}

TEST_F(BundleDownloads, GroupWeighsItsProgressBySize) {
    const Item large = Host("large");
    const Item small = Host("small");
    large->file.size = 3 * MEGABYTE;
    small->file.size = MEGABYTE;
    // Without a checksum the replaced body of 100 bytes is not refused for differing from the
    // hosted file.
    small->file.crc = "undefined";
    local->traffic.SetFault(small->file.binary, {.stallAfter = 50, .body = std::string(100, 'x')});
    StartGroup();
    group->Add(large, true);
    group->Add(small, false);
    // Adding the same bundle again does not count twice, so the total stays 3 + 1 = 4 megabytes.
    group->Add(large, true);

    EXPECT_EQ(group->TotalSize(), 4);
    // The large bundle is done and the small one has 50 of its 100 bytes: (3 + 0.5) / 4 = 0.875.
    EXPECT_TRUE(RunUntil([&] { return group->Progress() == 0.875f; }, 9)) << group->Progress();
    local->traffic.ClearFaults();
    ASSERT_TRUE(FinishBatch());
    EXPECT_EQ(group->Progress(), 1);
    EXPECT_THAT(events, ElementsAre(true, false));
    // The flag given to Add decides this: the large bundle is also requested from the controller,
    // the small one is just downloaded.
    EXPECT_TRUE(controller->HasBundleRequested(large));
    EXPECT_FALSE(controller->HasBundleRequested(small));
}

TEST_F(BundleDownloads, FailedBatchEndsSilentlyAndTheNextStartsClean) {
    const Item item = Host("island");
    local->traffic.SetFault(Traffic::ANY, {.status = 404});
    StartGroup();
    group->Add(item, false);
    EXPECT_EQ(group->Progress(), 0) << "a batch without size";
    ASSERT_TRUE(FinishBatch());
    EXPECT_TRUE(group->IsError());
    EXPECT_THAT(errors.Take(), SizeIs(1));

    group->Add(item, false);
    EXPECT_FALSE(group->IsError());
    // Disposal makes the pending download throw instead of returning an error status.
    Manager().Dispose();
    ASSERT_TRUE(FinishBatch()) << "an entry that throws must leave the batch";
    EXPECT_TRUE(group->IsError());
    // Both batches announced their start, but neither failure sent the closing false.
    EXPECT_THAT(events, ElementsAre(true, true));
}

} // namespace
} // namespace tallowby::test
