// The cost of asking the first rank for a block of rows and of handing a row back, as the MPI
// program does it: a one-number request answered by two numbers, and a row of N + 1 numbers.
// The first rank looks for messages either at once (the best case) or, as the program does
// while its own threads search, after waiting up to half a millisecond for a row of its own.
//
//     mpirun -n 2 blockrequest_bench [NODES]

#include <mpi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int Rounds = 2000;

// Rank 1's view: mean microseconds from sending to having the answer.
double roundTrips(int rank, int answerInts, int requestInts, std::chrono::microseconds wait)
{
    std::vector<int> request(static_cast<size_t>(requestInts)), answer(static_cast<size_t>(answerInts));
    MPI_Barrier(MPI_COMM_WORLD);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
        if (rank == 1) {
            MPI_Send(request.data(), requestInts, MPI_INT, 0, 1, MPI_COMM_WORLD);
            int flag = 0;
            while (!flag)
                MPI_Iprobe(0, 2, MPI_COMM_WORLD, &flag, MPI_STATUS_IGNORE);
            MPI_Recv(answer.data(), answerInts, MPI_INT, 0, 2, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
        } else {
            int flag = 0;
            for (;;) {
                MPI_Iprobe(1, 1, MPI_COMM_WORLD, &flag, MPI_STATUS_IGNORE);
                if (flag)
                    break;
                if (wait.count() > 0)
                    std::this_thread::sleep_for(wait);
            }
            MPI_Recv(request.data(), requestInts, MPI_INT, 1, 1, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
            MPI_Send(answer.data(), answerInts, MPI_INT, 1, 2, MPI_COMM_WORLD);
        }
    }
    const auto took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began);
    return took.count() / Rounds;
}

}  // namespace

int main(int argc, char* argv[])
{
    MPI_Init(&argc, &argv);
    int rank = 0, ranks = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    const int nodes = argc > 1 ? std::atoi(argv[1]) : 500;
    if (ranks != 2) {
        if (rank == 0)
            std::fputs("blockrequest_bench needs exactly two ranks\n", stderr);
        MPI_Finalize();
        return 2;
    }
    const double request = roundTrips(rank, 2, 1, std::chrono::microseconds{0});
    const double requestWaiting = roundTrips(rank, 2, 1, std::chrono::microseconds{500});
    const double row = roundTrips(rank, 1, nodes + 1, std::chrono::microseconds{0});
    if (rank == 1)
        std::printf("block request + reply: %.1f µs (first rank looking at once), %.1f µs (first rank "
                    "waiting up to 500 µs between looks); a row of %d nodes handed back + "
                    "acknowledged: %.1f µs\n",
                    request, requestWaiting, nodes, row);
    MPI_Finalize();
    return 0;
}
