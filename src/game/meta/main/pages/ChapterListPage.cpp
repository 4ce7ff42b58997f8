/*
 * Loads the preview bundle, then hands the subclass the ordered chapters to build its items from.
 * The preview factory is kept from load to unload, and pictures are looked up in it by location
 * name. Scrolling is switched on when work begins and off when it ends.
 */
#include "game/meta/main/pages/ChapterListPage.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/meta/main/pages/PageUi.h"
#include "platform/render/Sprite.h"
#include "services/assets/BundleLibrary.h"

namespace tallowby::game {

bool ChapterListPage::IsLastChapter(const QuestChapterLibItem& chapter) {
    return chapter.priority == ControlLibrary::Client().lastChapter;
}

ListPageUi& ChapterListPage::List() const {
    return *Ui<ListPageUi>();
}

std::shared_ptr<Sprite> ChapterListPage::PreviewOf(const QuestChapterLibItem& chapter) const {
    return _previews->Get<Sprite>(chapter.Location()->name + "_preview");
}

Task<> ChapterListPage::PerformLoad(CancellationToken token) {
    List().SetScrollable(false);
    const auto bundle = assets::BundleLibrary::Instance().GetBundleByName(_previewsBundle);
    _previews = co_await GameAssetsController::Instance().GetAssetFactoryAsync(bundle, false, token);
    token.ThrowIfCancelled();
    co_await _previews->PreloadAllAtlasesAsync(token);
    token.ThrowIfCancelled();

    std::vector<LibPtr<QuestChapterLibItem>> chapters;
    for (const auto& chapter : QuestChapterLibrary::Instance().EnumerateOrderedItems()) {
        // Added before the test, so the last chapter is listed too; if no chapter has that
        // priority, the list takes in the whole library.
        chapters.push_back(chapter);
        if (IsLastChapter(*chapter))
            break;
    }
    // Comes after the preloading because a subclass may call PreviewOf here, which dereferences
    // `_previews`.
    CreateItems(chapters);
}

void ChapterListPage::PerformBeginWork() {
    List().SetScrollable(true);
}

void ChapterListPage::PerformEndWork() {
    List().SetScrollable(false);
}

void ChapterListPage::PerformUnload() {
    GameAssetsController::Instance().ReleaseAssetFactory(_previews);
}

} // namespace tallowby::game
