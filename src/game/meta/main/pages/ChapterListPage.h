#pragma once

#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "game/meta/main/MainScreenPage.h"
#include "services/assets/IAssetFactory.h"

namespace tallowby::game {

class ListPageUi;

/// A page that lists the chapters that can be played, each with a picture from a bundle of previews.
class ChapterListPage : public MainScreenPage {
protected:
    ChapterListPage(std::string_view name, std::string_view previewsBundle)
        : MainScreenPage(name), _previewsBundle(previewsBundle) {}

    static bool IsLastChapter(const QuestChapterLibItem& chapter);

    ListPageUi& List() const;
    const assets::AssetFactoryPtr& Previews() const { return _previews; }
    std::shared_ptr<Sprite> PreviewOf(const QuestChapterLibItem& chapter) const;

    void PerformBeginWork() override;
    void PerformUnload() override;

private:
    /// Called once for each load, with the chapters in order.
    virtual void CreateItems(const std::vector<LibPtr<QuestChapterLibItem>>& chapters) = 0;

    Task<> PerformLoad(CancellationToken token) final;
    void PerformEndWork() final;

    std::string _previewsBundle;
    assets::AssetFactoryPtr _previews;
};

} // namespace tallowby::game
