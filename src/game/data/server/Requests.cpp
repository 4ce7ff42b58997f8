/*
 * Builds the game's server requests, each naming its server method and HTTP type and filling in
 * its arguments in the constructor. Values such as the session id and the player record are read
 * from `Player` at that moment, so the player must exist first, and a request built early carries
 * old values.
 */
#include "game/data/server/Requests.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/data/library/BankLibrary.h"
#include "game/data/player/Player.h"
#include "services/logging/Debug.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

using server::RequestType;

std::string SessionId() {
    return std::to_string(Player::Instance().GetData().sessionId);
}

// The versions 1.0 and 1.1 give ["1.0","1.1"]. An empty list needs its own case, because the
// format would turn it into [""], a list with one empty text. The texts are inserted as they are,
// so they must not need JSON escaping.
std::string QuotedList(const std::vector<std::string>& texts) {
    return texts.empty() ? "[]" : fmt::format(R"(["{}"])", fmt::join(texts, R"(",")"));
}

} // namespace

InitRequest::InitRequest(const std::string& platformId, const std::string& locale, const std::string& initLibrary,
                         const std::vector<std::string>& libraryList)
    : BaseRequest("initV3", RequestType::Get) {
    if (platformId.empty())
        AddArgument("register", "true");
    else
        AddArgument("viewer_id", platformId);
    AddArgument("language", locale);
    AddArgument("initLibrary", initLibrary);
    AddArgument("libraryList", QuotedList(libraryList));
    AddArgument("sessionId", SessionId());
}

AuthorizeRequest::AuthorizeRequest() : BaseRequest("authorize", RequestType::Get) {
    AddArgument("sessionId", SessionId());
}

AbStartRequest::AbStartRequest(const std::vector<int>& fittingTestIds, const std::string& mainLibver)
    : BaseRequest("ab.startV3", RequestType::Get) {
    // The ids 3 and 7 are sent as [3,7], without quotes since they are numbers. `LibrarySwitcher`
    // does not send the request when no test fits.
    AddArgument("fitAb", fmt::format("[{}]", fmt::join(fittingTestIds, ",")));
    AddArgument("version", mainLibver);
    AddArgument("sessionId", SessionId());
}

BillingCallbackRequest::BillingCallbackRequest(const std::string& platformId, const std::string& purchaseToken,
                                               const std::string& packageName, const std::string& productId, int bankId,
                                               bool isSubscription)
    : BaseRequest("billing.callback", RequestType::Post) {
    // Returning from the constructor leaves a request with its method name but no arguments or
    // form data. The caller is not told, so it has to know the product beforehand if that matters.
    if (!BankLibrary::Instance().GetItemByStoreId(productId))
        return;
    AddArgument("sku", productId);
    // `fmt::to_string` writes a bool as true or false, where `std::to_string` would write 1 or 0.
    AddArgument("test", fmt::to_string(Debug::IsDebugBuild()));
    AddFormData("purchaseToken", purchaseToken);
    AddArgument("packageName", packageName);
    AddArgument("bankId", std::to_string(bankId));
    AddArgument("subscription", fmt::to_string(isSubscription));
    AddArgument("platformId", platformId);
}

StatSendRequest::StatSendRequest(std::string message, bool safe) : BaseRequest("stat.send", RequestType::Post) {
    AddFormData("message", std::move(message));
    AddArgument("safe", fmt::to_string(safe));
    AddArgument("test", fmt::to_string(Debug::IsDebugBuild()));
    AddArgument("sessionId", SessionId());
}

SyncGetDataRequest::SyncGetDataRequest() : BaseRequest("sync.getData", RequestType::Get) {
    AddArgument("sessionId", SessionId());
}

SyncSetDataRequest::SyncSetDataRequest() : BaseRequest("sync.setData", RequestType::Post) {
    Player& player = Player::Instance();
    // Doubled braces are literal ones in the format, so the result is {"syncData":...} with the
    // record in place of the dots. The record is already JSON and goes in without quotes. It is a
    // snapshot: changes made to the player afterwards need a new request.
    AddFormData("game", fmt::format(R"({{"syncData":{}}})", JsonMapper::ToText(player.GetData())));
    AddArgument("deviceHash", player.Settings().Hash());
    AddArgument("sessionId", SessionId());
    AddArgument("version", player.GetCurrentLibver());
}

} // namespace tallowby::game
