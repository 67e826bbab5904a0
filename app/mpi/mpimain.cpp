// erreichbarkeitsanalyse-mpi: `--analyse` as one MPI job, started by mpirun or srun.

#include "mpijob.h"

#include "app/commandline.h"
#include "version.h"

#include <QCoreApplication>

#include <mpi.h>

#include <csignal>
#include <cstdio>

namespace {

// Text goes out as UTF-8 whatever the locale; the temporary byte array lives until the statement
// ends, so its pointer stays valid throughout fputs.
void print(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[])
{
    // With SIGXFSZ ignored, a write beyond the file size limit fails with EFBIG instead of killing
    // the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the main thread of each rank talks to the others; its threads only search.
    int provided = 0;
    // MPI receives argc and argv by address and may change them, so this comes before Qt and
    // CommandLine read them.
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    int rank = 0, ranks = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);

    QCoreApplication::setApplicationName(QStringLiteral("erreichbarkeitsanalyse-mpi"));
    QCoreApplication::setApplicationVersion(QStringLiteral(EA_VERSION));
    QCoreApplication app(argc, argv);
    const CommandLine command(CommandLine::arguments(argc, argv));
    int status = 0;
    switch (command.action()) {
    case CommandLine::Action::Analyse: {
        MpiJob job(rank, ranks);
        status = job.run({command.file(), command.output(), command.fit(), command.summary(), command.progress()});
        break;
    }
    case CommandLine::Action::Help:
        // Every rank takes the same branch, but one alone prints, so the text appears once.
        if (rank == 0)
            print(stdout, command.helpText());
        break;
    case CommandLine::Action::Version:
        if (rank == 0)
            print(stdout, QStringLiteral("%1 %2\n").arg(app.applicationName(), app.applicationVersion()));
        break;
    case CommandLine::Action::Window:
        if (rank == 0)
            print(stderr, QStringLiteral("%1 zeigt kein Fenster; es braucht --analyse DATEI.\n").arg(app.applicationName()));
        // Set on every rank, not just the printing one, so that all exit alike.
        status = 2;
        break;
    default:
        if (rank == 0)
            print(stderr, QStringLiteral("%1\n%2 --help zeigt die Optionen.\n").arg(command.error(), app.applicationName()));
        status = 2;
        break;
    }
    // The cases break rather than return because every rank has to reach this call before it
    // exits.
    MPI_Finalize();
    return status;
}
