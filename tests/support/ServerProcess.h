#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/net/HttpClient.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby::test {

/// The `corvetta-server` program beside the test's own, run on a free port with its files in `dataFolder`, and the
/// game's configuration pointed at it for as long as it runs. Made again on the same folder, it keeps its accounts.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& dataFolder) : _log(dataFolder / "server.log") {
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "corvetta-server";
        std::filesystem::create_directories(dataFolder);
        std::filesystem::remove(_log);
        _pid = fork();
        if (_pid == 0) {
            // What it prints goes to a file, which nothing has to keep reading for it to go on.
            const int log = open(_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            execl(program.c_str(), "corvetta-server", "--port", "0", "--data", dataFolder.c_str(), nullptr);
            _exit(127);
        }
        if (_pid < 0)
            throw std::runtime_error("the server could not be started");
        try {
            _host = ReadHost();
        } catch (...) {
            Stop();
            throw;
        }

        Configuration pointed = Configuration::Instance();
        pointed.server.currentHostUrl = pointed.server.productionHostUrl = pointed.server.staticHost = _host;
        pointed.server.trustedCertificate = dataFolder / "certificate.pem";
        Configuration::Replace(pointed);
        HttpClient::Instance().trustedCertificate = dataFolder / "certificate.pem";
    }

    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    ~ServerProcess() {
        Configuration::Replace(std::nullopt);
        Stop();
    }

    const std::string& Host() const { return _host; }

private:
    using Configuration = configuration::ConfigurationData;

    void Stop() const {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }

    /// Whether the server has not ended yet. It is left to Stop to reap, so that its number is not given to another
    /// process before Stop signals it.
    bool Running() const {
        siginfo_t ended{};
        return waitid(P_PID, _pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
    }

    /// From the line that the server prints once it listens: "Serving https://HOST, with its data in ...".
    std::string ReadHost() const {
        constexpr std::string_view START = "Serving https://";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string printed;
        while (std::chrono::steady_clock::now() < deadline && Running()) {
            std::ifstream file(_log);
            printed.assign(std::istreambuf_iterator<char>(file), {});
            const size_t start = printed.find(START);
            const size_t end = printed.find(',', start);
            if (start != std::string::npos && end != std::string::npos)
                return printed.substr(start + START.size(), end - start - START.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::runtime_error(Running()
                                     ? "the server did not say where it listens within 30 s of its start: " + printed
                                     : "the server stopped before it said where it listens: " + printed);
    }

    std::filesystem::path _log;
    pid_t _pid = -1;
    std::string _host;
};

} // namespace tallowby::test
