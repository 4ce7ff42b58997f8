#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tallowby::device {

/// Where a web shop's page tells the scene of a payment.
class NutakuWebListener : public Component {
public:
    void OnPurchaseReceived(const std::string& paymentId) { purchaseReceived.Invoke(paymentId); }

    Event<const std::string&> purchaseReceived;
};

} // namespace tallowby::device
