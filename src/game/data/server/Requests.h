#pragma once

#include <string>
#include <vector>

#include "game/data/server/Responses.h"
#include "services/server/BaseRequest.h"

// The game's server methods. Each takes what it needs of the player when it is constructed.

namespace tallowby::game {

class InitRequest : public server::BaseRequest<InitResponse> {
public:
    /// An empty `platformId` asks the server to register a new player.
    InitRequest(const std::string& platformId, const std::string& locale, const std::string& initLibrary,
                const std::vector<std::string>& libraryList);
};

class AuthorizeRequest : public server::BaseRequest<AuthorizeResponse> {
public:
    AuthorizeRequest();
};

/// Asks for a place in one of the A/B tests that the player fits.
class AbStartRequest : public server::BaseRequest<AbStartResponse> {
public:
    AbStartRequest(const std::vector<int>& fittingTestIds, const std::string& mainLibver);
};

class BillingCallbackRequest : public server::BaseRequest<server::EmptyResponse> {
public:
    /// Carries nothing at all when the bank has no pack with that `productId`.
    BillingCallbackRequest(const std::string& platformId, const std::string& purchaseToken,
                           const std::string& packageName, const std::string& productId, int bankId,
                           bool isSubscription);
};

class StatSendRequest : public server::BaseRequest<server::EmptyResponse> {
public:
    StatSendRequest(std::string message, bool safe);
};

class SyncGetDataRequest : public server::BaseRequest<SyncGetDataResponse> {
public:
    SyncGetDataRequest();
};

/// Uploads the player record.
class SyncSetDataRequest : public server::BaseRequest<SyncSetDataResponse> {
public:
    SyncSetDataRequest();
};

} // namespace tallowby::game
