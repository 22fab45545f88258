#include "backend_server.h"
#include "console_log.h"
#include "secrets.h"
#include "settings.h"

#include <csignal>
#include <iostream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace quorvel::backend;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " SETTINGS.ini\n";
        return 2;
    }
    std::string error;
    auto settings = loadSettings(argv[1], error);
    if (!settings) {
        std::cerr << "quorvel-backend: " << argv[1] << ": " << error << '\n';
        return 2;
    }
    // The database holds password hashes and the uploads people's identity cards.
    umask(077);
    if (!initSecrets()) {
        std::cerr << "quorvel-backend: cannot initialise libsodium\n";
        return 1;
    }

    // Signals are taken by one waiting thread, not by an asynchronous handler,
    // so that stopping the server happens in ordinary code.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    BackendServer server(std::move(*settings));
    if (!server.start(error)) {
        std::cerr << "quorvel-backend: " << error << '\n';
        return 1;
    }
    std::thread stopper([&server, &stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        logLine("stopping");
        server.stop();
    });
    const bool served = server.run();
    // run() also ends on its own when the listening socket fails: wake the waiter.
    // Should it have returned already, the signal just stays pending, blocked.
    kill(getpid(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
