/*
 * Builds the one list of the game's libraries on first use; the language runs that initialisation
 * once, even when threads race to it.
 */
#include "game/data/library/LibraryList.h"

#include "game/data/library/Libraries.h"

namespace tallowby::game {

LibraryList& LibraryList::Instance() {
    static LibraryList list;
    return list;
}

// A library left out of this call is not created by the list.
LibraryList::LibraryList() {
    CreateLibraries<BankLibrary, BoostLibrary, assets::BundleLibrary, ControlLibrary, DecorLibrary, LevelLibrary,
                    LevelMetaLibrary, LevelTimeLibrary, LevelHardnessLibrary, LocaleLibrary, LocationLibrary,
                    MarketLibrary, MoviesLibrary, QuestLibrary, QuestChapterLibrary, TutorialStepLibrary>();
}

} // namespace tallowby::game
