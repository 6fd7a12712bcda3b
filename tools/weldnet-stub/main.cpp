// weldnet-stub: a loopback stand-in of the maker's web service (update files, map page, the
// service's own pages) for the demo and the tests.
#include "stuboptions.h"
#include "weldnetstub.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTcpServer>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/signalfd.h>
#include <unistd.h>

using namespace fdx::stub;

namespace {
// SIGTERM and SIGINT arrive through a descriptor the event loop watches, so the stub ends
// between requests, through the normal way out.
int signalDescriptor() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int fd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0) throw std::runtime_error("cannot watch for signals");
    return fd;
}

int run(QCoreApplication& application, const StubOptions& options, int signals) {
    QSocketNotifier signalNotifier(signals, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &application, &QCoreApplication::quit);

    WeldnetStub stub(options.filesDir);
    auto* listener = new QTcpServer(&stub);
    if (!listener->listen(QHostAddress::LocalHost, options.port)) {
        std::fprintf(stderr, "weldnet-stub: cannot listen on 127.0.0.1:%u: %s\n", unsigned(options.port),
                     qPrintable(listener->errorString()));
        return 1;
    }
    stub.bind(listener);
    std::printf("weldnet-stub listening on http://127.0.0.1:%u\n", unsigned(listener->serverPort()));
    std::fflush(stdout);
    return application.exec();
}
} // namespace

int main(int argc, char** argv) {
    // Blocked before Qt starts any thread, so every thread leaves the signals to the descriptor.
    const int signals = signalDescriptor();
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    try {
        const StubOptions options = parseStubOptions(QCoreApplication::arguments());
        if (options.help) {
            std::fputs(qPrintable(stubUsage()), stdout);
            return 0;
        }
        return run(application, options, signals);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "weldnet-stub: %s\n\n%s", error.what(), qPrintable(stubUsage()));
        return 2;
    }
}
