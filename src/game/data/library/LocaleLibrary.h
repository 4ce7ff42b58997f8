/*
 * Holds the interface texts of the loaded language and gives them out in two ways. Code that knows
 * its text when it is written reads a member through `Locale()`, so a misspelt path does not
 * compile. Code that gets a key as data calls `Localize`, where a misspelt key shows up as the key
 * itself on screen. The nested unnamed structs do nothing but spell out the path, so renaming or
 * moving a member goes together with changing the key in the locale content.
 */
#pragma once

#include <map>
#include <string>

#include "game/data/library/LibraryFwd.h"
#include "services/library/BaseSingleDataLibrary.h"

namespace tallowby::game {

/// The interface texts of one language. A text's path here is its key in content/locales/.
struct LocaleLibData : library::BaseLibData {
    // The structs here have no type names. Code that wants a short handle on a group binds it with
    // `const auto&`, as in `const auto& time = Locale().shared.time`.
    struct {
        struct {
            // Each name in such a list is a text of its own: this line stands for
            // `shared.time.seconds`, `shared.time.minutes`, `shared.time.hours` and
            // `shared.time.days`.
            std::string seconds, minutes, hours, days;
        } time;
        // Separate from `windows.moneyDrop.tapToContinue` and `windows.petPreview.tapToContinue`;
        // a change to one leaves the others as they are.
        std::string tapToContinue;
    } shared;
    struct {
        struct {
            std::string areaProgress, reward, button, notEnoughMoney;
        } quest;
        struct {
            struct {
                // Its path is `windows.rate.support.mailPrefix`, a different text from
                // `windows.support.mailPrefix` below.
                std::string mailPrefix;
            } support;
        } rate;
        struct {
            std::string treasureTitle, attackTitle, standardTitle, timeTitle, timeInnerTitle, pvpTitle, hard, superHard,
                reward, opponent, goalsLabel, boostsLabel, playButton, skipButton;
        } startLevel;
        struct {
            std::string title, goalsLabel, retryButton;
        } loseLevel;
        struct {
            std::string title, message, button;
        } quitLevel;
        struct {
            std::string titleNoLives, titleMoreLives, timerLabel, useFreeButton, getForAdButton, refillButton;
        } moreLives;
        struct {
            std::string title, nameLabel, levelLabel, music, sound, signInButton, supportButton, termsButton, version,
                userId;
        } settings;
        struct {
            std::string title, namePlaceholder, saveButton;
        } editProfile;
        struct {
            std::string buyButton, messageForRocket;
        } boosterOffer;
        struct {
            std::string title, tapToContinue;
        } moneyDrop;
        struct {
            std::string title, tapToContinue;
        } petPreview;
        struct {
            std::string titleNotEnoughCoins, titleGetMoreCoins, message, continueButton;
        } moreCoins;
        struct {
            std::string title, message, playButton;
        } fullLives;
        struct {
            std::string title, quest, level, okButton;
        } noContent;
        struct {
            std::string title, downloading, error, done, playButton, startButton, pauseButton, retryButton;
        } download;
        struct {
            std::string title;
        } noMovesLeft;
        struct {
            std::string title, message, refillButton;
        } prolong;
        struct {
            std::string title, message, playButton;
        } noInternet;
        struct {
            std::string message, agreeButton, privacyButton;
        } termsAgreement;
        struct {
            std::string title, termsOfUse, privacy, deleteAccount;
        } privacyPolicy;
        struct {
            std::string mailPrefix;
        } support;
        struct {
            std::string title;
        } islandComplete;
        struct {
            std::string title;
        } attackIslandComplete;
        struct {
            // Not to be mixed up with `quitLevel` above, which has its own title and message.
            std::string title, description, confirm;
        } quit;
        struct {
            std::string freeButton;
        } offer;
        struct {
            std::string title, description;
        } deleteAccount;
    } windows;
    struct {
        // A member without a struct around it has a shorter path, here `bank.moreOffers`.
        std::string bundlesTitle, specialOffersTitle, moreOffers;
    } bank;
    struct {
        struct {
            std::string fullLives;
        } mainScreenTopPanel;
    } panels;
    struct {
        struct {
            std::string description;
        } loading;
        struct {
            struct {
                struct {
                    std::string title;
                } market;
                struct {
                    std::string title;
                } journey;
                struct {
                    // The deepest nesting, with the path
                    // `screens.main.pages.island.downloadPanel`.
                    std::string title, downloadPanel;
                } island;
                struct {
                    std::string title;
                } collection;
                struct {
                    std::string title, message;
                } team;
            } pages;
        } main;
        struct {
            std::string shieldDescription, okButton;
        } attackIsland;
        struct {
            std::string helpMe;
        } m3Time;
    } screens;
    struct {
        std::string lightBall, propeller, rocket, tnt;
    } curtains;
    struct {
        std::string tapToSkip;
    } tutorial;

    /// Every text by its key, also those that only templates name.
    std::map<std::string, std::string> textsByKey;

    // A new text needs its member above and its mapping here; a string that is not filled stays
    // empty.
    void Map(JsonMapper& json);
};

class LocaleLibrary final : public library::BaseSingleDataLibrary<LocaleLibrary, LocaleLibData> {
public:
    // The name given to the base tells this library apart from the others, such as "location" or
    // "market".
    LocaleLibrary() : BaseSingleDataLibrary("locale") {}

    /// Throws before a library is loaded (see `IsLoaded`). Valid until the next one is.
    static const LocaleLibData& Locale() { return Instance().LoadedData(); }
};

/// The text of a key such as "windows.quit.title". An unknown key, or any before a library is loaded, gives itself.
std::string Localize(const std::string& key);

} // namespace tallowby::game
