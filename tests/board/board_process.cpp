/*
 * Runs the board program as a child process and talks to it over loopback. start() picks a port,
 * launches the program and waits for its first line; the port stays in port_, from which client()
 * makes its connections, so start() has to succeed first. rawExchange() uses a plain socket
 * instead of the HTTP library, so that a test controls the framing and pace of a request.
 * freshStore() names the store to pass to start().
 */
#include "tests/board/board_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace board_test {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now.
int freePort() {
    // Binding to port 0 makes the kernel choose an unused port, and getsockname() reads the choice
    // back.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

bool BoardProcess::start(const std::string& db, const std::vector<std::string>& extra,
                         const std::string& program) {
    // freePort() gives the port back before the program binds it, so another process can take it
    // meanwhile. A server that does not report serving is killed, and the next attempt picks a new
    // port.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = freePort();
        std::vector<std::string> command{
            program, "serve", "--listen", "127.0.0.1:" + std::to_string(port_),
            "--db",  db,      "--data",   VESK_BUILD_ROOT "/data"};
        command.insert(command.end(), extra.begin(), extra.end());
        if (!process_.start(command)) return false;
        std::string line;
        if (process_.readLine(&line, 120000) && line.find("serving") != std::string::npos) {
            return true;
        }
        process_.stop(SIGKILL);
    }
    return false;
}

BoardProcess::~BoardProcess() {
    // With an id of 0, kill() would signal the test's own process group.
    if (process_.id() > 0) stop();
}

int BoardProcess::stop() {
    kill(process_.id(), SIGTERM);
    return process_.waitForExit(120000);
}

void BoardProcess::kill9() { process_.stop(SIGKILL); }

httplib::Client BoardProcess::client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(300, 0);
    client.set_write_timeout(60, 0);
    return client;
}

std::string rawExchange(int port, const std::string& head, const std::string& body,
                        size_t pieceBytes, int pauseMs) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return "";
    }
    std::string answer;
    // Waits up to timeoutMs for the first bytes, then reads on until 200 ms pass without more or
    // the connection ends. Between pieces it is both the pause and the watch for an early answer.
    const auto readReady = [&](int timeoutMs) {
        pollfd ready{fd, POLLIN, 0};
        char buffer[4096];
        while (poll(&ready, 1, timeoutMs) > 0) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
            answer.append(buffer, static_cast<size_t>(n));
            timeoutMs = 200;
        }
        return !answer.empty();
    };
    // Without MSG_NOSIGNAL, sending to a server that has closed would end the test by SIGPIPE. A
    // failed send below only leaves the loop, and the answer is still read.
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    for (size_t sent = 0; sent < body.size() && answer.empty(); sent += pieceBytes) {
        const std::string piece = body.substr(sent, pieceBytes);
        if (send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) break;
        if (pauseMs > 0) readReady(pauseMs);
    }
    if (answer.empty()) readReady(300000);
    close(fd);
    return answer;
}

std::string freshStore() {
    const char* server = std::getenv("VESK_BOARD_POSTGRES");
    if (!server) return "board.db";
    // Process id and counter together keep the names apart, as in board_4711_1 and board_4711_2,
    // between test programs running at once and between the tests of one.
    static int made = 0;
    const std::string name = "board_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    PGconn* connection = PQconnectdb((std::string(server) + "/postgres").c_str());
    PQclear(PQexec(connection, ("CREATE DATABASE " + name).c_str()));
    PQfinish(connection);
    return std::string(server) + "/" + name;
}

std::string corpusReplay(const std::string& name) {
    std::ifstream file(VESK_REPLAY_CORPUS "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

test_support::Finished runBoard(const std::vector<std::string>& arguments,
                                const std::string& program) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test_support::runProgram(command);
}

}  // namespace board_test
