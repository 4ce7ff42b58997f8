/*
 * Implements the window, asset and observer interfaces of the game data in one object, so that a
 * test can script the replies and read back the calls. Dialogs take their replies from a queue and
 * are logged as text, in the same list as the other window calls. Asset calls are steered by a
 * counter and a flag, and progress goes into a list of its own.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/data/hosts/IAssetHost.h"
#include "game/data/hosts/IWindowHost.h"
#include "game/data/hosts/Observers.h"
#include "services/assets/BundleLibrary.h"

namespace tallowby::test {

/// Stands in for everything above the game data, and notes what it is asked.
class FakeHosts : public game::IWindowHost,
                  public game::IAssetHost,
                  public game::IProgressObserver,
                  public game::IDeveloperObserver {
public:
    /// Every dialog as "left|right", and every other call on the windows by its name.
    std::vector<std::string> shown;
    /// The player's answers, in turn; true is the left button.
    std::deque<bool> answers;

    // How many of the next bundle checks report failure: with 2, the first two calls give false
    // and the third gives true.
    int failingBundleChecks = 0;
    // Holds the ids of the latest check, as each check clears it first; `deletedBundles` keeps
    // growing instead.
    std::vector<int> checkedBundles;
    std::vector<int> deletedBundles;
    bool offerArtLoads = true;
    // Loads minus releases, so 0 means that as many were released as were loaded. A refused load
    // is not counted.
    int openOfferArt = 0;

    std::vector<std::string> progress;
    bool isHudShown = false;
    std::string libraryInfo;

private:
    // Notes the dialog before it looks for an answer, so a dialog without a queued answer is in
    // `shown` even though it throws.
    Task<bool> Answer(std::string dialog) {
        shown.push_back(dialog);
        if (answers.empty())
            throw std::logic_error("unexpected dialog " + dialog);
        const bool answer = answers.front();
        answers.pop_front();
        co_return answer;
    }

    Task<bool> ShowTwoButtonDialog(std::string, std::string, std::string left, std::string right) override {
        return Answer(left + "|" + right);
    }
    Task<bool> ShowInitControlWindow(game::InitControlDialog dialog) override {
        return Answer(dialog.okButton + "|" + dialog.cancelButton);
    }
    // `Answer` awaits nothing, so the result can be taken on the spot and `onDone` runs before
    // this call returns.
    void OpenNoInternetWindow(std::function<void(bool)> onDone) override { onDone(Answer("no internet").Result()); }
    // The callback is dropped without being called, so nothing that waits for it goes on.
    void OpenSpecialOfferWindow(const std::string& name, std::shared_ptr<assets::IAssetFactory>, game::BankType,
                                std::function<void()>) override {
        shown.push_back(name);
    }
    void SetLoadingScreenOrder(bool) override {}
    void OpenSupportMail(const std::string& description) override { shown.push_back("mail " + description); }
    void RedirectToMarketAndQuitApplication() override { shown.push_back("market"); }
    void QuitApplication() override { shown.push_back("quit"); }

    // Callers have to cope with a null sprite here.
    std::shared_ptr<Sprite> GetMainUiSprite(const std::string&, bool) override { return nullptr; }
    // The pointer that comes back is not null but shares ownership with an empty pointer, so
    // dropping the last copy deletes nothing. Only `ReleaseOfferArt` lowers the count.
    Task<std::shared_ptr<assets::IAssetFactory>> LoadOfferArt(assets::BundleItemPtr, CancellationToken) override {
        if (!offerArtLoads)
            co_return nullptr;
        ++openOfferArt;
        // The game data only passes the art along, so any address will do.
        co_return std::shared_ptr<assets::IAssetFactory>(std::shared_ptr<void>(),
                                                         reinterpret_cast<assets::IAssetFactory*>(this));
    }
    void ReleaseOfferArt(const std::shared_ptr<assets::IAssetFactory>&) override { --openOfferArt; }
    Task<bool> CheckAndUpdateLocalBundles(std::vector<assets::BundleItemPtr> bundles) override {
        checkedBundles.clear();
        for (const auto& bundle : bundles)
            checkedBundles.push_back(bundle->id);
        if (failingBundleChecks == 0)
            co_return true;
        --failingBundleChecks;
        co_return false;
    }
    void DeleteBundleFromCache(const assets::BundleLibItem& bundle) override { deletedBundles.push_back(bundle.id); }

    // The number brings its own sign, so a delta of -1 reads "lives -1", while a refill of 3 reads
    // "lives +3".
    void OnLivesSpent(int delta) override { progress.push_back(fmt::format("lives {}", delta)); }
    void OnLivesRefilled(int gained) override { progress.push_back(fmt::format("lives +{}", gained)); }
    void OnQuestCompleted(const game::QuestLibItem&) override { progress.push_back("quest"); }
    void OnChapterCompleted(const game::QuestChapterLibItem&) override { progress.push_back("chapter"); }

    void OnAdminAuthorized() override { isHudShown = true; }
    // Keeps the latest text alone, such as "production: main | embed ?".
    void OnLibraryInfoChanged(const std::string& title, const std::string& description) override {
        libraryInfo = title + ": " + description;
    }
};

} // namespace tallowby::test
