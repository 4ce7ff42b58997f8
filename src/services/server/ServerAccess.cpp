#include "services/server/ServerAccess.h"

#include "platform/files/Folders.h"
#include "platform/net/HttpClient.h"
#include "platform/net/OnlineWatcher.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby::server {

void OpenServerAccess() {
    const configuration::ServerData& settings = configuration::ConfigurationData::Instance().server;
    if (!settings.trustedCertificate.empty())
        HttpClient::Instance().trustedCertificate = Folders::Instance().persistent / settings.trustedCertificate;
    OnlineWatcher::Instance().Watch(settings.GetHostUrl());
}

} // namespace tallowby::server
