// Treats its input as a downloaded library: reads it, judges it, installs it and looks things up in it.

#include "fuzz/Fuzzing.h"
#include "game/data/library/Libraries.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/LibrariesDataUtil.h"
#include "game/data/library/LibraryList.h"

using namespace tallowby;
using namespace tallowby::game;
using test::Accepted;

namespace {

// To be called after LoadData, as most lookups go to the shared libraries and not to `data`. Each
// wrapped lookup may throw without skipping the next, but the first call is not wrapped, so an
// exception from it ends the run as a finding.
void LookUp(const LibrariesData& data) {
    LibrariesDataUtil::GetBundlesForEmbedding(data, 3);
    for (const auto& level : data.level) {
        Accepted([&] { LevelLibrary::Instance().GetItemByOrder(level->order); });
        Accepted([&] { level->Drop() + level->HardnessDrop(); });
        Accepted([&] { AllLevelLibrary::GetPreLinkedBonusLevelCount(level->order); });
    }
    for (const auto& quest : data.quest) {
        Accepted([&] { quest->Requirements(); });
        Accepted([&] { QuestChapterLibrary::Instance().GetItemByQuest(*quest); });
    }
    for (const auto& decor : data.decor)
        Accepted([&] { DecorLibrary::Instance().GetItemByScenePath(decor->scenePath); });
    for (const auto& bundle : data.bundle)
        Accepted([&] { assets::BundleLibrary::Instance().HasCircularDependencies(*bundle); });
    for (const auto& step : data.tutorialStep) {
        Accepted([&] { TutorialStepLibrary::Instance().EnumerateChainedItems(step); });
        Accepted([&] { TutorialStepLibrary::Instance().GetChainInitialStep(step); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Built at the first input and kept for the rest of the process, so what one input leaves in
    // the shared state may affect a later one.
    static test::FuzzSystem system;
    LibraryList& libraries = LibraryList::Instance();
    std::shared_ptr<LibrariesData> data;
    // PostLoadData shares the parse's Accepted, so a text that parses but throws there is refused
    // as well.
    const bool isReadable = Accepted([&] {
        data = LibrariesData::FromJson(test::AsText(bytes, size));
        libraries.PostLoadData(*data);
    });
    // The order matters: after a failed parse `data` is still null, and the short circuit keeps it
    // from being dereferenced.
    if (!isReadable || !libraries.IsDataValid(*data))
        return 0;

    // Past this point the game has committed to the library, so nothing may throw.
    libraries.LoadData(*data);
    // Compares the library as PostLoadData and LoadData have left it, not the input text.
    test::RequireRoundTrip(*data);
    LookUp(*data);
    return 0;
}
