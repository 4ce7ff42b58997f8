/*
 * Unwraps a store receipt layer by layer: "Payload" holds the text of an object whose "json" is
 * again the text of an object, the one that names the order.
 */
#include "game/analytics/events/GooglePurchaseData.h"

#include "platform/core/Log.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

struct GooglePurchaseReceipt {
    std::string payload;

    void Map(JsonMapper& json) { json("Payload", payload); }
};

struct GooglePurchasePayload {
    // Kept as text rather than parsed, since a signature matches only the exact bytes that were
    // signed.
    std::string data;
    std::string signature;

    void Map(JsonMapper& json) { json("json", data)("signature", signature); }
};

struct GoogleInAppPurchase {
    std::optional<std::string> orderId;

    void Map(JsonMapper& json) { json("orderId", orderId); }
};

} // namespace

GooglePurchaseData::GooglePurchaseData(const std::string& receipt) {
    try {
        // Both layers are parsed before either field is assigned, so a failure in the second
        // cannot leave data without its signature.
        auto payload =
            JsonMapper::Parse<GooglePurchasePayload>(JsonMapper::Parse<GooglePurchaseReceipt>(receipt).payload);
        inAppPurchaseData = std::move(payload.data);
        inAppDataSignature = std::move(payload.signature);
    } catch (const std::exception&) {
        // A receipt carries the purchase's token, so the log has only its length.
        Log::Error("Could not parse receipt: {}", receipt.size());
    }
}

std::optional<std::string> GooglePurchaseData::OrderId() const {
    try {
        return JsonMapper::Parse<GoogleInAppPurchase>(inAppPurchaseData).orderId;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace tallowby::game
