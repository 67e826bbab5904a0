#include "layout.h"

#include <graphviz/gvc.h>

#include <QByteArray>

#include <pthread.h>
#include <cstdlib>

#include <condition_variable>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace document {

namespace {

char* name(const char* text)
{
    return const_cast<char*>(text);
}

// Above this many nodes neato's stress majorization, which holds the distances of all pairs
// and moves every node against every other, takes minutes and gigabytes (20,000 nodes: over
// a minute and 1.6 GB); sfdp's multilevel layout takes seconds and megabytes. Up to it every
// network is laid out as before.
constexpr size_t NeatoMostNodes = 5000;

// Room for deep recursion inside libcdt and neato, which a thread's default 8 MiB lacks for
// large networks; only the pages touched take memory.
constexpr size_t LayoutStackBytes = size_t{256} << 20;

// One layout, shared by the waiting caller and the thread that runs Graphviz, so that either
// may let go of it first.
struct LayoutJob {
    std::vector<double> sizes;  // node diameters, points
    // Nodes the file places, at the file's figures, where only some are: the others are
    // laid out around them. Empty where no node has a position.
    std::vector<bool> placed;
    std::vector<std::pair<double, double>> given;
    std::vector<graph::Nodes::Link> links;
    std::vector<std::pair<double, double>> positions;  // the result, points
    LayoutStart start;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ok = false;
};

bool large(size_t nodes, bool pinned)
{
    // Only neato keeps pins exactly.
    return nodes > NeatoMostNodes && !pinned;
}

bool runGraphviz(LayoutJob& job)
{
    GVC_t* const gvc = gvContext();
    Agraph_t* const g = agopen(name("layout"), Agundirected, nullptr);
    // A fixed start instead of a random one: the layout depends on the file alone; or, where
    // asked for, a random start from a given seed, which depends on that seed alone.
    const std::string start = job.start.seed > 0 ? "random" + std::to_string(job.start.seed) : "regular";
    agattr(g, AGRAPH, name("start"), name(start.c_str()));
    if (job.start.apart) {
        // Overlaps removed at each node's size, with a margin that rounding cannot close.
        agattr(g, AGRAPH, name("overlap"), name("false"));
        agattr(g, AGRAPH, name("sep"), name("+4"));
    }
    // Stress majorization stops once the stress changes by less than this share: the
    // default's hundredth costs ten times as long on a thousand nodes and moves little.
    agattr(g, AGRAPH, name("epsilon"), name("0.01"));
    agattr(g, AGNODE, name("shape"), name("circle"));
    agattr(g, AGNODE, name("fixedsize"), name("true"));
    agattr(g, AGNODE, name("label"), name(""));
    Agsym_t* const width = agattr(g, AGNODE, name("width"), name("0.28"));
    // Nodes the file places stay where it puts them, in its units taken as points, and the
    // others are laid out around them; nothing is moved to the origin afterwards.
    const bool pinned = !job.placed.empty();
    Agsym_t* const pos = pinned ? agattr(g, AGNODE, name("pos"), name("")) : nullptr;
    if (pinned) {
        agattr(g, AGRAPH, name("inputscale"), name("72"));
        agattr(g, AGRAPH, name("notranslate"), name("true"));
        // Neato takes positions only from a random start, and keeps pins exactly only in
        // Kamada-Kawai's mode; a fixed seed keeps the layout the file's alone.
        agattr(g, AGRAPH, name("start"), name("random1"));
        agattr(g, AGRAPH, name("mode"), name("KK"));
    }
    std::vector<Agnode_t*> nodes;
    nodes.reserve(job.sizes.size());
    for (size_t i = 0; i < job.sizes.size(); ++i) {
        Agnode_t* n = agnode(g, name(std::to_string(i).c_str()), 1);
        agxset(n, width, name(std::to_string(job.sizes[i] / 72.0).c_str()));
        if (pinned && job.placed[i]) {
            const QByteArray place = QByteArray::number(job.given[i].first, 'g', 17) + ',' +
                                     QByteArray::number(job.given[i].second, 'g', 17) + '!';
            agxset(n, pos, name(place.constData()));
        }
        nodes.push_back(n);
    }
    for (const graph::Nodes::Link& link : job.links)
        agedge(g, nodes[static_cast<size_t>(link.a)], nodes[static_cast<size_t>(link.b)], nullptr, 1);
    // Graphviz keeps its messages instead of printing them to standard error.
    const agerrlevel_t level = agseterr(AGMAX);
    // sfdp draws its start from the C library's generator, which runs on from the last
    // layout: seeded afresh, the same file gives the same positions every time.
    std::srand(1);
    const bool laidOut = gvLayout(gvc, g, large(job.sizes.size(), pinned) ? "sfdp" : "neato") == 0;
    agseterr(level);
    agreseterrors();
    if (laidOut) {
        job.positions.reserve(nodes.size());
        // As a DOT file's pos gives them: points, taken as pixels.
        for (Agnode_t* n : nodes)
            job.positions.emplace_back(ND_coord(n).x, ND_coord(n).y);
        gvFreeLayout(gvc, g);
    }
    agclose(g);
    gvFreeContext(gvc);
    return laidOut;
}

void runJob(const std::shared_ptr<LayoutJob>& job)
{
    bool ok = false;
    {
        const std::unique_lock<std::mutex> turn = graphvizTurn();
        ok = runGraphviz(*job);
    }
    const std::lock_guard<std::mutex> lock(job->mutex);
    job->ok = ok;
    job->done = true;
    job->finished.notify_all();
}

extern "C" void* layoutThread(void* argument)
{
    const std::unique_ptr<std::shared_ptr<LayoutJob>> job(static_cast<std::shared_ptr<LayoutJob>*>(argument));
    runJob(*job);
    return nullptr;
}

// A detached thread with a large stack; false when the system gives none.
bool startThread(const std::shared_ptr<LayoutJob>& job)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, LayoutStackBytes);
    auto* argument = new std::shared_ptr<LayoutJob>(job);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, layoutThread, argument) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        delete argument;
    return started;
}

}  // namespace

std::unique_lock<std::mutex> graphvizTurn()
{
    static std::mutex graphviz;
    return std::unique_lock<std::mutex>(graphviz);
}

uint64_t layoutMemory(uint64_t nodes, bool pinned)
{
    // sfdp: 64 MB for 20,000 nodes, measured.
    if (large(static_cast<size_t>(nodes), pinned))
        return 4096 * nodes;
    return 4 * nodes * nodes + 1024 * nodes;
}

std::vector<graph::Nodes::Link> layoutLinks(const std::vector<graph::Nodes::Link>& links)
{
    std::vector<graph::Nodes::Link> once;
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const graph::Nodes::Link& link : links) {
        if (link.a == link.b)
            continue;
        if (seen.insert(std::minmax(link.a, link.b)).second)
            once.push_back(link);
    }
    return once;
}

LayoutOutcome layOut(Drawing& drawing, QString& error, const LayoutProgress& progress, LayoutStart start)
{
    auto job = std::make_shared<LayoutJob>();
    job->start = start;
    job->sizes.reserve(drawing.nodes.size());
    for (const Drawing::Node& node : drawing.nodes)
        job->sizes.push_back(node.size);
    job->links = layoutLinks(drawing.links);
    if (drawing.partlyPlaced()) {
        for (const Drawing::Node& node : drawing.nodes) {
            job->placed.push_back(node.placed);
            job->given.emplace_back(node.x, node.y);
        }
    }

    const auto started = std::chrono::steady_clock::now();
    if (startThread(job)) {
        std::unique_lock<std::mutex> lock(job->mutex);
        // Asked before the first wait too, so that a caller who has given up already is
        // answered at once, however fast the layout would be.
        do {
            if (!progress)
                continue;
            lock.unlock();
            const bool goOn = progress(std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started));
            lock.lock();
            if (!goOn && !job->done)
                return LayoutOutcome::Cancelled;
        } while (!job->finished.wait_for(lock, std::chrono::milliseconds(100), [&job] { return job->done; }));
    } else {
        runJob(job);
    }

    if (!job->ok) {
        error = QStringLiteral("Graphviz (%1) kann das Netz ohne Positionen nicht anordnen.")
                    .arg(large(drawing.nodes.size(), drawing.partlyPlaced()) ? QStringLiteral("sfdp")
                                                                             : QStringLiteral("neato"));
        return LayoutOutcome::Failed;
    }
    for (size_t i = 0; i < drawing.nodes.size(); ++i) {
        Drawing::Node& node = drawing.nodes[i];
        // The file's own figures, decimals kept.
        if (node.placed)
            continue;
        node.x = job->positions[i].first;
        node.y = job->positions[i].second;
        node.placed = true;
    }
    return LayoutOutcome::Done;
}

}  // namespace document
