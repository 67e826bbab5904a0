#include "analysecommand.h"
#include "commandline.h"
#include "ui/look/appearance.h"
#include "ui/window/appidentity.h"
#include "ui/window/tform1.h"
#include "version.h"

#include <QApplication>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Past the file size limit (ulimit -f) a write fails and says so, in the window as on
    // the command line, rather than the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("erreichbarkeitsanalyse"));
    QCoreApplication::setApplicationVersion(QStringLiteral(EA_VERSION));
    const CommandLine command(CommandLine::arguments(argc, argv));

    // Everything but the window runs without a display.
    if (command.action() != CommandLine::Action::Window) {
        QCoreApplication app(argc, argv);
        switch (command.action()) {
        case CommandLine::Action::Analyse:
            return runAnalyseCommand(command.file(), command.output(), command.fit(), command.summary(),
                                     command.progress());
        case CommandLine::Action::Help:
            // Read again with Qt's words (Usage, Options, the help option's line) in the
            // user's language: the parser takes them when it is set up.
            appidentity::installQtTranslations(app);
            print(stdout, CommandLine(CommandLine::arguments(argc, argv)).helpText());
            return 0;
        case CommandLine::Action::Version:
            print(stdout, QStringLiteral("%1 %2\n").arg(app.applicationName(), app.applicationVersion()));
            return 0;
        default:
            print(stderr, QStringLiteral("%1\n%2 --help zeigt die Optionen.\n")
                              .arg(command.error(), app.applicationName()));
            return 2;
        }
    }

    QApplication app(argc, argv);
    appidentity::apply(app);
    appearance::apply(app);
    TForm1 form;
    form.show();
    if (!command.file().isEmpty())
        form.openFile(command.file());
    return app.exec();
}
