/*
 * Holds plain records with no behaviour of their own. The window manager fills them by position,
 * so a field moved or inserted here must be moved there too; two neighbours of the same type would
 * change places without a compile error. Levels and chapters are held by shared pointer and the
 * rest by value, so a record does not depend on its caller's variables.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/analytics/PaymentPlace.h"
#include "game/app/ReplayPtr.h"
#include "game/data/library/Drop.h"
#include "game/data/library/Price.h"
#include "game/data/player/AvatarNicknameManager.h"

// What each window is opened with. The window manager hands a record to the `WindowWith` component on the root of the
// window's template, and so needs to know no window class. Every callback may be empty.

namespace tallowby::game {

// These four are named only in pointers and in references passed to callbacks, so declarations are
// enough. A record that held one by value would need the full type.
struct GroupKey;
struct IM3LevelLibItem;
struct ProfileData;
struct PurchaseData;

using Action = std::function<void()>;

// The shell's windows

struct AlertParams {
    std::string title;
    std::string message;
};

struct InitControlParams {
    std::string title;
    std::string message;
    std::string okButton;
    std::string cancelButton;
    // Off unless asked for; WindowHost asks for it.
    bool showCancelButton = false;
    // This and the next two share a type and are filled in the order ok, cancel, close. WindowHost
    // answers them with true, false and false.
    Action onOkButtonClick;
    Action onCancelButtonClick;
    /// Closed by neither button.
    Action onClose;
};

struct NoInternetParams {
    std::function<void(bool playClicked)> onDone;
};

struct NoContentParams {
    enum class TextMode { Quest, Level };
    TextMode mode;
    Action onDone;
};

struct DownloadParams {
    /// Starts the download again.
    Action downloadGroupFunc;
    // For a level whose bundles were missing, this opens its start window.
    Action onPlayClick;
};

// Meta windows

enum class BankMode { Short, Full };

struct BankParams {
    BankMode mode;
    PaymentPlace paymentPlace;
    Action onDone;
    LibPtr<IM3LevelLibItem> relatedLevel;
};

struct QuestParams {
    enum class OpenMode { Normal, QuestCompleted, QuestChapterCompleted };
    OpenMode openMode;
    Action onQuestBought;
    std::function<void(bool)> onDone;
};

struct GetMoreLivesParams {
    enum class TitleType { GetMoreLives, NoLives };
    TitleType titleType;
    Action onDone;
};

struct GetMoreCoinsParams {
    bool isOpenedByCoinsClick;
};

struct EditProfileParams {
    std::function<void(const ProfileData&)> onClose;
};

using GroupCallback = std::function<void(const GroupKey&)>;

struct DropParams {
    Drop dropReward;
    GroupCallback onGroupReached;
    GroupCallback onGroupDone;
    Action onDone;
};

struct PetParams {
    enum class Mode { Drop, Preview };
    Mode mode;
    LibPtr<QuestChapterLibItem> chapterLibItem;
    Action onDone;
};

struct AttackIslandCompleteParams {
    Action onAnimationDone;
};

struct IslandCompleteParams {
    LibPtr<QuestChapterLibItem> chapterLibItem;
    Action onAnimationDone;
};

struct TermsAgreementParams {
    Action onDone;
};

struct SpecialOfferParams {
    BankType bankType;
    Action onDone;
};

// Level windows

struct LoseLevelParams {
    std::function<void(bool retry, std::vector<BoostType> startBoosts)> onDone;
};

struct QuitLevelParams {
    std::function<void(bool confirmed)> onDone;
};

struct NoMovesLeftParams {
    Action onDone;
};

struct GetMoreMovesParams {
    int turns;
    std::vector<BoostItem> boosts;
    Price price;
    std::function<void(bool bought)> onDecisionDone;
};

struct BoostBuyParams {
    BoostType boostType;
    PaymentPlace paymentPlace;
    LibPtr<IM3LevelLibItem> relatedLevel;
    std::function<void(const PurchaseData&)> onDone;
};

struct StartTimeLevelParams {
    LibPtr<LevelTimeLibItem> targetLevel;
    bool debugMode;
    ReplayPtr replay;
    // True when a restart opener built the record. A first start through OpenStartM3LevelWindow
    // gives false and leaves onCancel empty.
    bool restartMode;
    Action onCancel;
};

struct StartPvpLevelParams {
    LibPtr<LevelLibItem> targetLevel;
    bool debugMode;
    ReplayPtr replay;
    // Filled even when the caller named nobody, since the manager then draws one; the window has
    // no missing opponent to handle.
    AvatarNicknameManager::PairData opponent;
    int opponentLevel;
    bool restartMode;
    Action onCancel;
};

/// For the usual and the hard start window.
struct StartNonPvpLevelParams {
    // Its hardness has already decided which of the two windows opens.
    LibPtr<LevelLibItem> targetLevel;
    bool debugMode;
    ReplayPtr replay;
};

struct StartMetaLevelParams {
    LibPtr<LevelMetaLibItem> targetLevel;
    AvatarNicknameManager::PairData opponent;
    // The manager gives the same fixed 25 as for a pvp start.
    int opponentLevel;
    bool debugMode;
};

} // namespace tallowby::game
