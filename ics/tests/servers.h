// Real servers for the tests of addresses, on 127.0.0.1: started by the
// test, ended by their process id. POSIX systems only.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "programrun.h"

namespace tovak::ics::testing {

struct Server {
    pid_t pid = -1;
    int port = 0;
    std::string why;  // when it did not start: why, for the skip
};

// A port free on 127.0.0.1 at this moment, for a server that cannot be told
// to choose one itself.
inline int freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

// Waits until something listens on the port, five seconds at most.
inline bool waitForPort(int port) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        const bool listening =
            connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        if (listening) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Ends the server and waits for it.
inline void stopServer(Server& server) {
    if (server.pid <= 0) return;
    kill(server.pid, SIGTERM);
    int status = 0;
    waitpid(server.pid, &status, 0);
    server.pid = -1;
}

// Starts a server, its errors in errors, and waits ten seconds at most for
// its port: with port 0, one that prints its port on the first line of its
// output (the test's calendar server); otherwise until it listens on port.
inline Server startServer(const std::vector<std::string>& words,
                          const std::filesystem::path& errors, int port = 0) {
    Server server;
    int output[2];
    if (pipe(output) != 0) return {-1, 0, "no pipe"};
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(port == 0 ? output[1] : err, STDOUT_FILENO);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    server.pid = child;
    std::string line;
    pollfd waiting{output[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (port == 0 && line.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < until) {
        if (poll(&waiting, 1, 100) <= 0) continue;
        char c = 0;
        if (read(output[0], &c, 1) != 1) break;
        line.push_back(c);
    }
    close(output[0]);
    try {
        server.port = port != 0 ? (waitForPort(port) ? port : 0) : std::stoi(line);
    } catch (...) {
        server.port = 0;
    }
    if (server.port <= 0) {
        stopServer(server);
        server.why = words[0] + " did not start: " + tovak::testing::readFile(errors);
    }
    return server;
}

}  // namespace tovak::ics::testing
