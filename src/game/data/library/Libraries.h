#pragma once

// Every library of the game, for the few files that need them all.

#include "game/data/library/BankLibrary.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/LevelHardnessLibrary.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/MarketLibrary.h"
#include "game/data/library/MoviesLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/library/TutorialStepLibrary.h"
#include "services/assets/BundleLibrary.h"
