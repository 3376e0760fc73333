// sprawdz-wyniki-standin: plays both outside services on 127.0.0.1 from a folder of files.
#include "StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Both ends of the socket pair that carries signals into the event loop: the handler writes to
// index 1 and the notifier watches index 0. Both stay -1 until QuitOnSignals creates them.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    // One byte is enough to make the read end readable. The result is ignored because a handler
    // can do nothing useful on failure; write may be called from a signal handler, while Qt may
    // not.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// Qt may not be called from a signal handler, so the handler only wakes the event loop through a socket.
bool QuitOnSignals(QCoreApplication& app)
{
    // If the pair cannot be made, no handler is installed, and main reports errno through perror.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    // Quitting makes app.exec return, so main's locals, the server among them, are destroyed
    // normally instead of the process ending on the signal.
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

// The installed layout puts the executable in lib/sprawdz-wyniki and the replies in share; a build tree
// falls back to the sources.
QString DefaultRoot()
{
    const QDir here(QCoreApplication::applicationDirPath());
    // Two depths are tried in order and the first existing folder wins. For an executable in
    // prefix/lib/sprawdz-wyniki, the first resolves to
    // prefix/share/sprawdz-wyniki/examples/standin.
    for (const QLatin1String relative : {QLatin1String("../../share/sprawdz-wyniki/examples/standin"),
                                         QLatin1String("../share/sprawdz-wyniki/examples/standin")}) {
        if (QFileInfo(here.filePath(relative)).isDir())
            return QDir::cleanPath(here.filePath(relative));
    }
    // Returned without checking, so a missing folder is caught by main's isDir test, which exits
    // with 2.
    return QStringLiteral(SW_SOURCE_EXAMPLES_DIR "/standin");
}

void Print(const QString& line)
{
    // Flushed after every line so a script reading stdout through a pipe sees each line at once,
    // not when the buffer fills.
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sprawdz-wyniki-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in for the lottery operator's service (under /operator) and the statistics site "
        "(under /site), served on 127.0.0.1 from a folder of files."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"), QStringLiteral("Folder of replies."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port into FILE once listening."),
                                            QStringLiteral("FILE"));
    parser.addOptions({rootOption, portOption, portFileOption});
    parser.process(app);

    const QString root = parser.isSet(rootOption) ? parser.value(rootOption) : DefaultRoot();
    if (!QFileInfo(root).isDir()) {
        std::fprintf(stderr, "No such folder: %s\n", qPrintable(root));
        return 2;
    }
    bool portOk = false;
    // Conversion only rejects what is not a number, so the range is checked separately. For
    // example, "70000" parses but is refused with exit code 2, and "0" lets listen pick a free
    // port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "Not a port: %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    // Installed before listening, so a SIGTERM that arrives any time after the port is announced
    // still shuts down through the event loop.
    if (!QuitOnSignals(app)) {
        std::perror("signals");
        return 1;
    }

    StandinServer server(root);
    QObject::connect(
        &server, &StandinServer::requestAnswered, &app,
        [](const QString& method, const QString& target, int status) {
            Print(QStringLiteral("%1 %2 -> %3")
                      .arg(method, target, status ? QString::number(status) : QStringLiteral("-")));
        });
    // After the range check above, the value fits in quint16, so the cast cannot truncate.
    if (!server.listen(static_cast<quint16>(port))) {
        std::fprintf(stderr, "Cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // The file is written only after listen succeeded, so it holds the real port even when 0 asked
    // for a free one.
    if (parser.isSet(portFileOption)) {
        // Written whole and renamed into place, so a script waiting for the file never reads half of it.
        QSaveFile file(parser.value(portFileOption));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(server.port()) + '\n') < 0 ||
            !file.commit()) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(parser.value(portFileOption)));
            return 1;
        }
    }
    // Both services share one base URL and are told apart by the first path segment.
    Print(QStringLiteral("Serving %1 at %2 (operator: %2/operator, site: %2/site)")
              .arg(root, server.baseUrl()));
    return app.exec();
}
