// Load for the benchmarks: keeps every core busy for the given number of seconds, then ends
// by itself. Usage: cpu_burner SECONDS
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(std::min(seconds, 3600.0)));
    std::atomic<unsigned long> sink{0};
    std::vector<std::thread> burners;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        burners.emplace_back([&] {
            unsigned long n = 0;
            while (std::chrono::steady_clock::now() < end)
                for (int k = 0; k < 100000; ++k)
                    n += unsigned(k) * 2654435761u;
            sink += n;
        });
    for (auto& t : burners)
        t.join();
    return sink.load() == 1 ? 1 : 0;
}
