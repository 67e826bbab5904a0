#include "mpijob.h"

#include "launcherend.h"
#include "networkmessage.h"
#include "rankprocesses.h"
#include "rowworkers.h"

#include "app/analysenetwork.h"
#include "app/commandfailure.h"
#include "app/interruption.h"
#include "app/progressline.h"
#include "document/figuresjson.h"
#include "document/localpath.h"
#include "document/outputfile.h"
#include "document/tablecsv.h"
#include "graph/figurestally.h"
#include "graph/tablerows.h"

#include <QLocale>
#include <QTemporaryFile>

#include <mpi.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <deque>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <thread>

using commandfailure::cannotWrite;
using commandfailure::fail;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

enum Tag : int {
    RequestTag = 1,  // worker → first: int32 rows wanted
    BlockTag,        // first → worker: int32 first row, count (0: no rows left)
    RowTag,          // worker → first: int32 start, then its hops
    AliveTag,        // either way, empty
    CancelTag,       // either way, empty: SIGINT or SIGTERM reached a rank
    DoneTag,         // worker → first, empty: all its rows are delivered
    AbortTag,        // first → worker: a rank is gone; worker → first: the first rank was silent
};

// A block should take this long, so that asking for it costs next to nothing, yet be no
// longer, so that the last blocks end together: every rank's rows per thread follow from
// its mean row time.
constexpr auto BlockTime = 200ms;
// How long the rank's main thread sleeps between looks at its messages and threads.
constexpr auto PollWait = 500us;
// How often the first rank rewrites the progress line, as --analyse does.
constexpr auto ProgressEvery = 25ms;
// How often the first rank looks at the processes of the ranks beside it.
constexpr auto ProcessesEvery = 50ms;
// A rank heard from this recently was still at work when its process ended.
constexpr auto StillTalking = 4 * MpiJob::AliveEvery;
// A rank's own loop that stood still this long was stopped itself (SIGSTOP, a suspended
// job): the others' silence meanwhile says nothing of them.
constexpr auto OwnPause = 1s;
// The second rank names a silent first rank; the others leave it that long to do so before
// they end without a word.
constexpr auto SpeakerWait = 3s;

// Collective over MPI_COMM_WORLD: the searching threads of this rank, its share of the cores
// that the ranks on its machine may use, and never more than its own (Slurm's
// --cpus-per-task, mpirun's binding). Ranks bound to the same cores share them too.
int threadsOfRank()
{
    cpu_set_t own;
    CPU_ZERO(&own);
    if (sched_getaffinity(0, sizeof own, &own) != 0)
        CPU_SET(0, &own);
    MPI_Comm machine;
    MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &machine);
    int ranks = 1;
    MPI_Comm_size(machine, &ranks);
    std::vector<cpu_set_t> sets(static_cast<size_t>(ranks));
    MPI_Allgather(&own, sizeof own, MPI_BYTE, sets.data(), sizeof own, MPI_BYTE, machine);
    MPI_Comm_free(&machine);
    cpu_set_t all;
    CPU_ZERO(&all);
    for (cpu_set_t& set : sets)
        CPU_OR(&all, &all, &set);
    const int share = std::max(CPU_COUNT(&all) / ranks, 1);
    return std::clamp(CPU_COUNT(&own), 1, share);
}

// In every rank's main loop: whether this rank itself stood still since the last look.
class OwnPauses {
public:
    bool paused(Clock::time_point now)
    {
        const bool stood = now - last_ > OwnPause;
        last_ = now;
        return stood;
    }

private:
    Clock::time_point last_ = Clock::now();
};

QString silentMessage(int r)
{
    return QStringLiteral("Rang %1 antwortet seit %2 Sekunden nicht mehr; die Analyse ist abgebrochen.")
        .arg(r)
        .arg(std::chrono::duration_cast<std::chrono::seconds>(MpiJob::SilenceLimit).count());
}

// After this rank killed a silent one: mpirun, which reaps it, ends the job itself within a
// second or so (SIGCONT first, which raises the interruption here). Asked to abort at the very
// moment it reaps the rank, mpirun now and then hung or crashed (OpenMPI 4.1). True if it began.
bool launcherEndsJob()
{
    const auto until = Clock::now() + 1500ms;
    while (!Interruption::raised() && Clock::now() < until)
        std::this_thread::sleep_for(10ms);
    return Interruption::raised();
}

// The job ends here, every rank of it: MPI_Abort has mpirun end the ranks it reaches, stopped
// ones too. Should the launcher be out of reach, the alarm ends this rank all the same.
[[noreturn]] void abortAll()
{
    alarm(3);
    MPI_Abort(MPI_COMM_WORLD, 1);
    std::_Exit(1);
}

int32_t rowsPerBlock(const RowWorkers& workers)
{
    const auto mean = workers.meanRowTime();
    const auto perThread = mean.count() > 0 ? std::clamp<int64_t>(BlockTime / mean, 1, 1024) : 1;
    return static_cast<int32_t>(perThread) * workers.threads();
}

void sendEmpty(int to, int tag)
{
    MPI_Request request;
    MPI_Isend(nullptr, 0, MPI_INT, to, tag, MPI_COMM_WORLD, &request);
    MPI_Request_free(&request);
}

// Messages whose buffers must live until they are sent.
class Outbox {
public:
    void send(std::vector<int32_t> data, int to, int tag)
    {
        auto& [request, buffer] = pending_.emplace_back(MPI_Request{}, std::move(data));
        MPI_Isend(buffer.data(), static_cast<int>(buffer.size()), MPI_INT, to, tag, MPI_COMM_WORLD, &request);
    }
    bool empty()
    {
        std::erase_if(pending_, [](auto& message) {
            int done = 0;
            MPI_Test(&message.first, &done, MPI_STATUS_IGNORE);
            return done != 0;
        });
        return pending_.empty();
    }

private:
    std::deque<std::pair<MPI_Request, std::vector<int32_t>>> pending_;
};

// Where the first rank writes: the file named, or for standard output a spool that is
// copied out once the table is whole, so that a cancelled job writes nothing there either.
class ResultOutput {
public:
    explicit ResultOutput(const QString& output, bool summary)
        : output_(output), what_(commandfailure::resultName(summary))
    {
    }

    // Empty, or the message why it cannot be opened.
    QString open()
    {
        if (output_.isEmpty()) {
            if (!spool_.open())
                return QStringLiteral("%1 lässt sich nicht zwischenspeichern: %2").arg(what_, spool_.errorString());
            return {};
        }
        file_ = std::make_unique<document::OutputFile>(output_);
        // A pipe nobody reads yet would wait without a word, as --analyse says.
        file_->setWaitNotice([this] {
            fail(QStringLiteral("Aus %1 liest noch niemand; das Programm wartet auf einen Leser (Strg+C bricht ab).")
                     .arg(document::shownPath(output_)));
        });
        if (!file_->open())
            return cannotWrite(what_, output_, file_->reason());
        return {};
    }
    QString write(const QByteArray& bytes)
    {
        if (file_)
            return file_->write(bytes) ? QString() : cannotWrite(what_, output_, file_->reason());
        if (spool_.write(bytes) != bytes.size())
            return QStringLiteral("%1 lässt sich nicht zwischenspeichern: %2").arg(what_, spool_.errorString());
        return {};
    }
    QString commit()
    {
        if (file_)
            return file_->commit() ? QString() : cannotWrite(what_, output_, file_->reason());
        spool_.seek(0);
        errno = 0;
        bool written = true;
        while (written && !spool_.atEnd()) {
            const QByteArray chunk = spool_.read(1 << 20);
            written = std::fwrite(chunk.constData(), 1, static_cast<size_t>(chunk.size()), stdout) ==
                      static_cast<size_t>(chunk.size());
        }
        if (std::fflush(stdout) != 0 || !written)
            return QStringLiteral("%1 lässt sich nicht auf die Standardausgabe schreiben: %2")
                .arg(what_, document::systemErrorText(errno));
        return {};
    }
    void cancel()
    {
        if (file_)
            file_->cancel();
    }

private:
    QString output_;
    QString what_;
    std::unique_ptr<document::OutputFile> file_;
    QTemporaryFile spool_;
};

// What every rank knows after the network went round: the nodes, or the status to end with.
struct SharedNetwork {
    graph::Nodes nodes;
    int status = 0;  // nonzero: end with it
};

// The first rank's side: rows handed out, taken in, written in order.
class FirstRank {
public:
    // `labels`: the names the file gave the nodes, for the summary's per-node entries.
    FirstRank(int ranks, int threads, const graph::Nodes& nodes, std::vector<QString> labels, ResultOutput& out,
              bool summary, RankProcesses processes, ProgressLine& progress)
        : ranks_(ranks), threads_(threads), processes_(std::move(processes)), nodes_(nodes), labels_(std::move(labels)), out_(out),
          summary_(summary), n_(nodes.count()),
          rows_(n_ >= 2 ? n_ : 0), table_(n_, QLocale::system().decimalPoint().toStdString()),
          tally_(nodes), progress_(progress), heard_(static_cast<size_t>(ranks), Clock::now()),
          done_(static_cast<size_t>(ranks), false), cancelled_(static_cast<size_t>(ranks), false),
          replies_(static_cast<size_t>(ranks))
    {
        done_[0] = true;
        header_.Columns = table_.columns();
    }

    int run()
    {
        if (!summary_)
            if (const QString error = out_.write(document::csvLine(document::headerCells(header_)).toUtf8());
                !error.isEmpty())
                return abortJob(error);
        RowWorkers own(nodes_, threads_);
        OwnPauses pauses;
        progress_.show(0, rows_);
        auto aliveSent = Clock::now();
        std::vector<int32_t> buffer(static_cast<size_t>(n_) + 1);
        while (written_ < rows_ || std::count(done_.begin(), done_.end(), false) > 0) {
            if (Interruption::raised())
                return endOnCancel(own);
            // Looked at before the messages: a rank that ended after its last word has
            // said it by the time its process is gone.
            std::vector<int> ended;
            if (const auto now = Clock::now(); now - looked_ >= ProcessesEvery) {
                looked_ = now;
                ended = endedRanks();
            }
            if (own.waiting() == 0 && nextRow_ < rows_) {
                const int32_t first = nextRow_;
                own.add(first, handOut(rowsPerBlock(own)));
            }
            for (RowWorkers::Row& row : own.take(PollWait))
                arrived(row.start, std::move(row.hops));
            int flag = 0;
            MPI_Status status;
            while (MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &flag, &status) == MPI_SUCCESS && flag) {
                const int from = status.MPI_SOURCE;
                heard_[static_cast<size_t>(from)] = Clock::now();
                int count = 0;
                MPI_Get_count(&status, MPI_INT, &count);
                buffer.resize(static_cast<size_t>(std::max(count, 1)));
                MPI_Recv(buffer.data(), count, MPI_INT, from, status.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
                switch (status.MPI_TAG) {
                case RequestTag: {
                    auto& reply = replies_[static_cast<size_t>(from)];
                    reply = {nextRow_, handOut(count > 0 ? buffer[0] : 1)};
                    MPI_Request request;
                    MPI_Isend(reply.data(), 2, MPI_INT, from, BlockTag, MPI_COMM_WORLD, &request);
                    MPI_Request_free(&request);
                    break;
                }
                case RowTag:
                    if (count == n_ + 1)
                        arrived(buffer[0], std::vector<int32_t>(buffer.begin() + 1, buffer.end()));
                    break;
                case CancelTag:
                    cancelled_[static_cast<size_t>(from)] = true;
                    return endOnCancel(own);
                case DoneTag:
                    done_[static_cast<size_t>(from)] = true;
                    break;
                case AbortTag:
                    endSpokenFor();
                default:
                    break;
                }
            }
            if (const int r = endedWithoutWord(ended); r > 0)
                return abortJob(endedMessage(r));
            if (const QString error = writeReady(); !error.isEmpty())
                return abortJob(error);
            const auto now = Clock::now();
            if (pauses.paused(now))
                std::fill(heard_.begin(), heard_.end(), now);
            if (now - aliveSent >= MpiJob::AliveEvery) {
                aliveSent = now;
                for (int r = 1; r < ranks_; ++r)
                    if (!done_[static_cast<size_t>(r)])
                        sendEmpty(r, AliveTag);
            }
            for (int r = 1; r < ranks_; ++r)
                if (!done_[static_cast<size_t>(r)] && now - heard_[static_cast<size_t>(r)] > MpiJob::SilenceLimit)
                    return abortJob(silentMessage(r), false, r);
            if (progress_.shown() && now - shown_ >= ProgressEvery) {
                shown_ = now;
                progress_.show(received_, rows_);
            }
        }
        progress_.show(rows_, rows_);
        progress_.finish();
        if (Interruption::raised())
            return endOnCancel(own);
        QByteArray last;
        if (summary_)
            last = document::figuresJson(tally_.figures(), labels_);
        else if (rows_ > 0)
            last = document::csvLine(document::rowCells(header_, table_.totals())).toUtf8();
        if (QString error = out_.write(last); !error.isEmpty())
            return abortJob(error);
        if (Interruption::raised())
            return endOnCancel(own);
        if (const QString error = out_.commit(); !error.isEmpty())
            return fail(error);
        return 0;
    }

private:
    int32_t handOut(int32_t wanted)
    {
        // Never more than a share of what is left: a rank whose first rows happened to be
        // cheap asks for a thousand, and would otherwise take the rest of the table alone
        // while the others wait.
        const int32_t left = rows_ - nextRow_;
        const int32_t share = std::max(left / (2 * ranks_), 1);
        const int32_t count = std::clamp(wanted, 0, std::min(left, share));
        nextRow_ += count;
        return count;
    }

    void arrived(int32_t start, std::vector<int32_t> hops)
    {
        if (start < 0 || start >= rows_ || start < written_ || pending_.count(start))
            return;
        pending_.emplace(start, std::move(hops));
        ++received_;
    }

    // The rows next in order; each is forgotten once written or counted.
    QString writeReady()
    {
        for (auto next = pending_.find(written_); next != pending_.end(); next = pending_.find(written_)) {
            if (summary_) {
                tally_.addRow(written_, next->second);
            } else {
                const QByteArray line =
                    document::csvLine(document::rowCells(header_, table_.row(written_, next->second))).toUtf8();
                if (QString error = out_.write(line); !error.isEmpty())
                    return error;
            }
            pending_.erase(next);
            ++written_;
        }
        return {};
    }

    std::vector<int> endedRanks() const
    {
        std::vector<int> ended;
        // A rank that delivered all its rows waits in MPI_Finalize for this one: its process
        // ending now was killed all the same, and mpirun ends the job for it.
        for (int r = 1; r < ranks_; ++r)
            if (processes_.ended(r))
                ended.push_back(r);
        return ended;
    }

    // The first of `ended` that had delivered its rows (MPI_Finalize holds it until this rank
    // ends too) or that passed no cancel on while it still talked; 0 if none. A rank that had already fallen silent (it ends itself once this rank
    // falls silent to it, as behind a cut link) is left to the silence limit, which names why.
    int endedWithoutWord(const std::vector<int>& ended) const
    {
        const auto now = Clock::now();
        for (const int r : ended) {
            const auto u = static_cast<size_t>(r);
            if (done_[u] || (!cancelled_[u] && now - heard_[u] <= StillTalking))
                return r;
        }
        return 0;
    }

    static QString endedMessage(int r)
    {
        return QStringLiteral("Rang %1 ist vorzeitig beendet worden; die Analyse ist abgebrochen.").arg(r);
    }

    // A cancel, unless a rank beside this one ended without a word: when a process of the
    // job dies, mpirun ends the others with SIGTERM, which looks like the scheduler's cancel.
    int endOnCancel(RowWorkers& own)
    {
        const std::vector<int> ended = endedRanks();
        int flag = 0;
        MPI_Status status;
        while (MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &flag, &status) == MPI_SUCCESS && flag) {
            int count = 0;
            MPI_Get_count(&status, MPI_INT, &count);
            std::vector<int32_t> buffer(static_cast<size_t>(std::max(count, 1)));
            MPI_Recv(buffer.data(), count, MPI_INT, status.MPI_SOURCE, status.MPI_TAG, MPI_COMM_WORLD,
                     MPI_STATUS_IGNORE);
            if (status.MPI_TAG == CancelTag)
                cancelled_[static_cast<size_t>(status.MPI_SOURCE)] = true;
            else if (status.MPI_TAG == DoneTag)
                done_[static_cast<size_t>(status.MPI_SOURCE)] = true;
            else if (status.MPI_TAG == AbortTag)
                endSpokenFor();
        }
        if (const int r = endedWithoutWord(ended); r > 0)
            abortJob(endedMessage(r), true);
        return cancelJob(own);
    }

    int cancelJob(RowWorkers& own)
    {
        own.stop();
        out_.cancel();
        progress_.finish();
        for (int r = 1; r < ranks_; ++r)
            sendEmpty(r, CancelTag);
        return Interruption::Status;
    }

    // This rank had fallen silent to another, which named it and is ending the job.
    [[noreturn]] void endSpokenFor()
    {
        out_.cancel();
        progress_.finish();
        std::_Exit(1);
    }

    // Ends every rank at once, the silent one included, with the output as it was. When the
    // launcher is already ending the job (`launcherEnding`), asking it to abort would only add
    // its own report after this line.
    // A silent rank (`silent`) that this rank can reach itself is ended first, as if killed:
    // mpirun ends a job with a killed rank reliably, but one that it must wake (SIGCONT)
    // before it can end it now and then hangs or crashes itself (OpenMPI 4.1).
    [[noreturn]] int abortJob(const QString& error, bool launcherEnding = false, int silent = 0)
    {
        const bool killed = silent > 0 && processes_.kill(silent);
        out_.cancel();
        progress_.finish();
        fail(error);
        std::fflush(stderr);
        // The ranks still in reach stop at once; MPI_Abort ends the others as far as the
        // launcher reaches them, and each silent one ends itself once it misses this rank.
        for (int r = 1; r < ranks_; ++r)
            if (launcherEnding || !processes_.watched(r))
                sendEmpty(r, AbortTag);
        if (!launcherEnding && !(killed && launcherEndsJob()))
            abortAll();
        std::_Exit(1);
    }

    const int ranks_;
    const int threads_;
    const RankProcesses processes_;
    const graph::Nodes& nodes_;
    const std::vector<QString> labels_;
    ResultOutput& out_;
    const bool summary_;
    const int32_t n_;
    const int32_t rows_;
    graph::TableRows table_;
    graph::ResultTable header_;
    graph::FiguresTally tally_;
    ProgressLine& progress_;
    Clock::time_point shown_{};
    Clock::time_point looked_{};
    int32_t nextRow_ = 0;
    int32_t written_ = 0;
    int32_t received_ = 0;
    std::map<int32_t, std::vector<int32_t>> pending_;
    std::vector<Clock::time_point> heard_;
    std::vector<bool> done_;
    std::vector<bool> cancelled_;
    std::vector<std::array<int32_t, 2>> replies_;
};

// Another rank: asks for blocks, searches them, hands each row to the first rank.
// The second rank speaks for the job when the first falls silent: the first rank's own
// standard error is the job's, and mpirun still passes on the others'.
int otherRank(int rank, int threads, const graph::Nodes& nodes, const RankProcesses& processes)
{
    RowWorkers own(nodes, threads);
    OwnPauses pauses;
    Outbox outbox;
    bool asked = false, noneLeft = false;
    auto heard = Clock::now(), aliveSent = Clock::now();
    std::array<int32_t, 2> block{};
    for (;;) {
        if (Interruption::raised()) {
            own.stop();
            sendEmpty(0, CancelTag);
            return Interruption::Status;
        }
        if (!asked && !noneLeft && own.waiting() == 0) {
            outbox.send({rowsPerBlock(own)}, 0, RequestTag);
            asked = true;
        }
        for (RowWorkers::Row& row : own.take(PollWait)) {
            std::vector<int32_t> message;
            message.reserve(row.hops.size() + 1);
            message.push_back(row.start);
            message.insert(message.end(), row.hops.begin(), row.hops.end());
            outbox.send(std::move(message), 0, RowTag);
        }
        int flag = 0;
        MPI_Status status;
        while (MPI_Iprobe(0, MPI_ANY_TAG, MPI_COMM_WORLD, &flag, &status) == MPI_SUCCESS && flag) {
            heard = Clock::now();
            if (status.MPI_TAG == BlockTag) {
                MPI_Recv(block.data(), 2, MPI_INT, 0, BlockTag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
                asked = false;
                if (block[1] > 0)
                    own.add(block[0], block[1]);
                else
                    noneLeft = true;
                continue;
            }
            MPI_Recv(nullptr, 0, MPI_INT, 0, status.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
            if (status.MPI_TAG == CancelTag) {
                own.stop();
                return Interruption::Status;
            }
            // Not through MPI_Finalize: its fence would wait for the silent rank.
            if (status.MPI_TAG == AbortTag)
                std::_Exit(1);
        }
        const bool delivered = outbox.empty();
        if (noneLeft && own.outstanding() == 0 && delivered) {
            MPI_Send(nullptr, 0, MPI_INT, 0, DoneTag, MPI_COMM_WORLD);
            return 0;
        }
        const auto now = Clock::now();
        if (pauses.paused(now))
            heard = now;
        if (now - aliveSent >= MpiJob::AliveEvery) {
            aliveSent = now;
            sendEmpty(0, AliveTag);
        }
        // The first rank silent, nobody waits for these rows. It is told, should it only be
        // stopped, so that once it goes on it ends without a word of its own.
        if (rank == 1 && now - heard > MpiJob::SilenceLimit) {
            own.stop();
            // As the first rank does with a silent rank it can reach.
            const bool killed = processes.kill(0);
            commandfailure::fail(silentMessage(0));
            std::fflush(stderr);
            if (killed && launcherEndsJob())
                std::_Exit(1);
            MPI_Request told;
            MPI_Isend(nullptr, 0, MPI_INT, 0, AbortTag, MPI_COMM_WORLD, &told);
            for (int done = 0, looks = 0; !done && looks < 100; ++looks) {
                MPI_Test(&told, &done, MPI_STATUS_IGNORE);
                if (!done)
                    std::this_thread::sleep_for(1ms);
            }
            abortAll();
        }
        if (now - heard > MpiJob::SilenceLimit + SpeakerWait) {
            own.stop();
            std::_Exit(1);
        }
    }
}

}  // namespace

MpiJob::MpiJob(int rank, int ranks) : rank_(rank), ranks_(ranks) {}

int MpiJob::run(const Settings& settings)
{
    Interruption::catchSignals(true);
    const LauncherEnd launcherEnd;
    // Until the network has gone round nothing is written that a signal would leave behind:
    // reading, the layout, a pipe's open and the broadcast cannot look at a flag.
    Interruption::endAtOnce(true);
    RankProcesses processes = RankProcesses::gather(rank_, ranks_);
    const int threads = threadsOfRank();
    // The network goes round as its length, then its numbers; a length below 0 says that the
    // first rank could not read it and ends the job with that status.
    std::vector<int32_t> message;
    int64_t length = 0;
    std::optional<ResultOutput> out;
    std::vector<QString> labels;  // the first rank's alone: only it writes the summary
    std::optional<ProgressLine> progress;  // the first rank's alone: only its standard error is the job's
    if (rank_ == 0) {
        progress.emplace(settings.progress);
        const AnalyseNetwork read = AnalyseNetwork::read(
            settings.file, settings.output, settings.fit,
            progress->shown() ? document::LayoutProgress([&progress](std::chrono::milliseconds elapsed) {
                return progress->showLayout(elapsed);
            })
                              : document::LayoutProgress());
        // The time of the layout stays on its line, the rows searched start on the next.
        progress->finish();
        QString error = read.error;
        if (read.ok) {
            read.printNote();
            labels = read.network.labels;
            out.emplace(settings.output, settings.summary);
            // A file of the table's own goes through a temporary one, which must not stay.
            if (settings.output.isEmpty() || !document::OutputFile::writtenDirectly(settings.output))
                Interruption::endAtOnce(false);
            error = out->open();
            Interruption::endAtOnce(false);
        }
        if (error.isEmpty()) {
            message = NetworkMessage::encode(read.network);
            length = static_cast<int64_t>(message.size());
        } else {
            fail(error);
            length = -1;
        }
    }
    // Looked at now and then rather than spun on: the first rank may wait long for a reader.
    MPI_Request sent;
    MPI_Ibcast(&length, 1, MPI_INT64_T, 0, MPI_COMM_WORLD, &sent);
    for (int done = 0; MPI_Test(&sent, &done, MPI_STATUS_IGNORE) == MPI_SUCCESS && !done;)
        std::this_thread::sleep_for(1ms);
    if (length < 0)
        return 1;
    message.resize(static_cast<size_t>(length));
    MPI_Bcast(message.data(), static_cast<int>(length), MPI_INT32_T, 0, MPI_COMM_WORLD);
    const std::optional<document::Network> network = NetworkMessage::decode(message);
    if (!network)
        return rank_ == 0 ? fail(QStringLiteral("Das Netz ließ sich nicht an die anderen Ränge weitergeben.")) : 1;
    graph::Nodes nodes;
    document::toGraph(*network, nodes);
    message = {};

    Interruption::endAtOnce(false);
    if (Interruption::raised()) {
        if (out)
            out->cancel();
        return Interruption::Status;
    }
    if (rank_ != 0)
        return otherRank(rank_, threads, nodes, processes);
    FirstRank first(ranks_, threads, nodes, std::move(labels), *out, settings.summary, std::move(processes),
                    *progress);
    return first.run();
}
