#pragma once

#include "localserver/LocalServer.h"
#include "platform/files/Folders.h"
#include "platform/net/HttpClient.h"
#include "services/configuration/ConfigurationData.h"
#include "support/TempFolder.h"

namespace tallowby::test {

/// The real local server on a free port, with the game's configuration pointed at it for as long as it exists.
/// Make it after the engine or the system services, and link `localserver`.
///
///     TestServer server;
///     server.dataFolder.Write("init.json", R"({"initControl": {"appVersionV2": "9.0.0"}})");
///     server.traffic.SetFault("authorize", {.status = 500});
class TestServer {
public:
    /// By default it hosts the folder "hosted" beside the shipped one, on any free port.
    explicit TestServer(const std::filesystem::path& hostedFolder = Folders::Instance().shipped.parent_path() /
                                                                    "hosted",
                        int port = 0)
        : _server({.project = Configuration::Instance().projectName,
                   .key = Configuration::Instance().server.key,
                   .port = port,
                   .dataFolder = dataFolder.path,
                   .hostedFolder = hostedFolder,
                   .libraryIndex = Folders::Instance().shipped / "LibraryList.txt"}) {
        Configuration pointed = Configuration::Instance();
        pointed.server.currentHostUrl = pointed.server.productionHostUrl = pointed.server.staticHost = Host();
        pointed.server.trustedCertificate = _server.CertificateFile();
        Configuration::Replace(pointed);
        HttpClient::Instance().trustedCertificate = _server.CertificateFile();
    }
    ~TestServer() { Configuration::Replace(std::nullopt); }

    const std::string& Host() const { return _server.Host(); }
    /// The base of the static content, without a closing slash.
    std::string StaticUrl() const { return "https://" + Host() + "/" + Configuration::Instance().projectName; }

    /// Holds "init.json", and what the game has reported.
    TempFolder dataFolder;

private:
    using Configuration = configuration::ConfigurationData;

    localserver::LocalServer _server;

public:
    localserver::Traffic& traffic = _server.traffic;
};

} // namespace tallowby::test
