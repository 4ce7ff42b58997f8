/*
 * Ties each text field of the locale record to a JSON key and looks texts up by key at run time.
 * The record offers two ways to a text: named fields, filled one by one in the mapping, and a map
 * from key to text, which `Localize` searches. A lookup never fails outright, because the key
 * itself stands in for a text that can't be found.
 */
#include "game/data/library/LocaleLibrary.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

void LocaleLibData::Map(JsonMapper& json) {
// The argument is used twice: as a string it becomes the key, and as code it names the field.
// `MAP_TEXT(shared.time.days)` becomes `json("shared.time.days", shared.time.days)`. Renaming a
// field therefore changes the key, and the locale data must change with it.
#define MAP_TEXT(path) json(#path, path)
    MAP_TEXT(shared.time.seconds);
    MAP_TEXT(shared.time.minutes);
    MAP_TEXT(shared.time.hours);
    MAP_TEXT(shared.time.days);
    // This is a separate text from the `tapToContinue` of the money drop and pet preview windows,
    // so a change to one leaves the others alone.
    MAP_TEXT(shared.tapToContinue);
    MAP_TEXT(windows.quest.areaProgress);
    MAP_TEXT(windows.quest.reward);
    MAP_TEXT(windows.quest.button);
    MAP_TEXT(windows.quest.notEnoughMoney);
    // Not the same key as `windows.support.mailPrefix` further down; each has its own field.
    MAP_TEXT(windows.rate.support.mailPrefix);
    MAP_TEXT(windows.startLevel.treasureTitle);
    MAP_TEXT(windows.startLevel.attackTitle);
    MAP_TEXT(windows.startLevel.standardTitle);
    MAP_TEXT(windows.startLevel.timeTitle);
    MAP_TEXT(windows.startLevel.timeInnerTitle);
    MAP_TEXT(windows.startLevel.pvpTitle);
    MAP_TEXT(windows.startLevel.hard);
    MAP_TEXT(windows.startLevel.superHard);
    MAP_TEXT(windows.startLevel.reward);
    MAP_TEXT(windows.startLevel.opponent);
    MAP_TEXT(windows.startLevel.goalsLabel);
    MAP_TEXT(windows.startLevel.boostsLabel);
    MAP_TEXT(windows.startLevel.playButton);
    MAP_TEXT(windows.startLevel.skipButton);
    MAP_TEXT(windows.loseLevel.title);
    MAP_TEXT(windows.loseLevel.goalsLabel);
    MAP_TEXT(windows.loseLevel.retryButton);
    MAP_TEXT(windows.quitLevel.title);
    MAP_TEXT(windows.quitLevel.message);
    MAP_TEXT(windows.quitLevel.button);
    // The window has two titles under separate keys, as the coins window below does, so both need
    // a text.
    MAP_TEXT(windows.moreLives.titleNoLives);
    MAP_TEXT(windows.moreLives.titleMoreLives);
    MAP_TEXT(windows.moreLives.timerLabel);
    MAP_TEXT(windows.moreLives.useFreeButton);
    MAP_TEXT(windows.moreLives.getForAdButton);
    MAP_TEXT(windows.moreLives.refillButton);
    MAP_TEXT(windows.settings.title);
    MAP_TEXT(windows.settings.nameLabel);
    MAP_TEXT(windows.settings.levelLabel);
    MAP_TEXT(windows.settings.music);
    MAP_TEXT(windows.settings.sound);
    MAP_TEXT(windows.settings.signInButton);
    MAP_TEXT(windows.settings.supportButton);
    MAP_TEXT(windows.settings.termsButton);
    MAP_TEXT(windows.settings.version);
    MAP_TEXT(windows.settings.userId);
    MAP_TEXT(windows.editProfile.title);
    MAP_TEXT(windows.editProfile.namePlaceholder);
    MAP_TEXT(windows.editProfile.saveButton);
    MAP_TEXT(windows.boosterOffer.buyButton);
    MAP_TEXT(windows.boosterOffer.messageForRocket);
    MAP_TEXT(windows.moneyDrop.title);
    MAP_TEXT(windows.moneyDrop.tapToContinue);
    MAP_TEXT(windows.petPreview.title);
    MAP_TEXT(windows.petPreview.tapToContinue);
    MAP_TEXT(windows.moreCoins.titleNotEnoughCoins);
    MAP_TEXT(windows.moreCoins.titleGetMoreCoins);
    MAP_TEXT(windows.moreCoins.message);
    MAP_TEXT(windows.moreCoins.continueButton);
    MAP_TEXT(windows.fullLives.title);
    MAP_TEXT(windows.fullLives.message);
    MAP_TEXT(windows.fullLives.playButton);
    MAP_TEXT(windows.noContent.title);
    MAP_TEXT(windows.noContent.quest);
    MAP_TEXT(windows.noContent.level);
    MAP_TEXT(windows.noContent.okButton);
    MAP_TEXT(windows.download.title);
    MAP_TEXT(windows.download.downloading);
    MAP_TEXT(windows.download.error);
    MAP_TEXT(windows.download.done);
    MAP_TEXT(windows.download.playButton);
    MAP_TEXT(windows.download.startButton);
    MAP_TEXT(windows.download.pauseButton);
    MAP_TEXT(windows.download.retryButton);
    MAP_TEXT(windows.noMovesLeft.title);
    MAP_TEXT(windows.prolong.title);
    MAP_TEXT(windows.prolong.message);
    MAP_TEXT(windows.prolong.refillButton);
    MAP_TEXT(windows.noInternet.title);
    MAP_TEXT(windows.noInternet.message);
    MAP_TEXT(windows.noInternet.playButton);
    MAP_TEXT(windows.termsAgreement.message);
    MAP_TEXT(windows.termsAgreement.agreeButton);
    MAP_TEXT(windows.termsAgreement.privacyButton);
    MAP_TEXT(windows.privacyPolicy.title);
    MAP_TEXT(windows.privacyPolicy.termsOfUse);
    MAP_TEXT(windows.privacyPolicy.privacy);
    MAP_TEXT(windows.privacyPolicy.deleteAccount);
    MAP_TEXT(windows.support.mailPrefix);
    MAP_TEXT(windows.islandComplete.title);
    MAP_TEXT(windows.attackIslandComplete.title);
    MAP_TEXT(windows.quit.title);
    MAP_TEXT(windows.quit.description);
    MAP_TEXT(windows.quit.confirm);
    MAP_TEXT(windows.offer.freeButton);
    MAP_TEXT(windows.deleteAccount.title);
    MAP_TEXT(windows.deleteAccount.description);
    MAP_TEXT(bank.bundlesTitle);
    MAP_TEXT(bank.specialOffersTitle);
    MAP_TEXT(bank.moreOffers);
    MAP_TEXT(panels.mainScreenTopPanel.fullLives);
    MAP_TEXT(screens.loading.description);
    // The dots follow the nesting of the structs, however deep, so moving a field to another
    // struct changes its key too.
    MAP_TEXT(screens.main.pages.market.title);
    MAP_TEXT(screens.main.pages.journey.title);
    MAP_TEXT(screens.main.pages.island.title);
    MAP_TEXT(screens.main.pages.island.downloadPanel);
    MAP_TEXT(screens.main.pages.collection.title);
    MAP_TEXT(screens.main.pages.team.title);
    MAP_TEXT(screens.main.pages.team.message);
    MAP_TEXT(screens.attackIsland.shieldDescription);
    MAP_TEXT(screens.attackIsland.okButton);
    MAP_TEXT(screens.m3Time.helpMe);
    MAP_TEXT(curtains.lightBall);
    MAP_TEXT(curtains.propeller);
    MAP_TEXT(curtains.rocket);
    MAP_TEXT(curtains.tnt);
    // A text added to the record needs a line of its own in this list, or its named field is not
    // mapped.
    MAP_TEXT(tutorial.tapToSkip);
#undef MAP_TEXT
    // Hands over the map that `Localize` reads, apart from the named fields above.
    json.AllTexts(textsByKey);
}

std::string Localize(const std::string& key) {
    const LocaleLibrary* library = LocaleLibrary::TryInstance();
    // Covers calls made before the library exists or has loaded. `Localize("bank.moreOffers")`
    // then returns "bank.moreOffers", so the caller gets something to show and needs no check of
    // its own.
    if (!library || !library->IsLoaded())
        return key;
    const auto& texts = LocaleLibrary::Locale().textsByKey;
    const auto found = texts.find(key);
    // Only a missing key falls back to the key; an entry with an empty text comes back empty. The
    // result is a copy, so it stays valid if the library is later reloaded.
    return found == texts.end() ? key : found->second;
}

} // namespace tallowby::game
