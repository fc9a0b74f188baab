// One durable save: the game's own write (Storage::WriteText: a temporary file written, flushed, renamed over
// the old one, the folder flushed) beside the same system calls in a bare loop, and the bare loop with each
// flush changed or left out, to see what the disk itself costs. Once in the system's temp folder (a disk
// here) and once in /dev/shm, a tmpfs. Wall time is the figure (the flushes wait on the disk, not the
// processor); run them interleaved:
//
//   roost_bench --benchmark_filter=Save --benchmark_enable_random_interleaving=true --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/Storage.h"

namespace {

// About what SaveData.json holds after a few matches.
const std::string kText =
    R"({"myGold":2450,"myCharacterOwned":[true,false,false,false,false],"cageDate":-8585000000000000000})";

struct Folder {
    explicit Folder(benchmark::State& state, const char* what) {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        std::error_code error;
        if (state.range(0) != 0 && std::filesystem::is_directory("/dev/shm", error)) base = "/dev/shm";
        state.SetLabel(base.string());
        path = base / (std::string(what) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path, error);
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::filesystem::path path;
};

void BM_SaveByTheGame(benchmark::State& state) {
    Folder folder(state, "roost-bench-save");
    engine::Log log;
    log.echoToStderr = false;
    engine::Storage storage(log, folder.path.string(), (folder.path / "app").string());
    for (auto _ : state)
        if (!storage.WriteText("SaveData.json", kText)) state.SkipWithError("the save failed");
}

// How the bare loop flushes: the new file (fsync, fdatasync or not at all) and the folder after the rename.
enum class FileFlush { Fsync, Fdatasync, None };

template <FileFlush kFile, bool kFolder>
void BM_SaveBare(benchmark::State& state) {
    Folder folder(state, "roost-bench-bare");
    const std::string temp = (folder.path / "SaveData.json.tmp").string();
    const std::string target = (folder.path / "SaveData.json").string();
    const std::string dir = folder.path.string();
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, kText.data(), kText.size()) == static_cast<ssize_t>(kText.size());
        if (ok && kFile == FileFlush::Fsync) ok = ::fsync(fd) == 0;
        if (ok && kFile == FileFlush::Fdatasync) ok = ::fdatasync(fd) == 0;
        if (fd >= 0) ::close(fd);
        ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
        if (ok && kFolder) {
            int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = d >= 0 && ::fsync(d) == 0;
            if (d >= 0) ::close(d);
        }
        if (!ok) {
            state.SkipWithError("a bare save failed");
            break;
        }
    }
}

void SaveArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("tmpfs")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

BENCHMARK(BM_SaveByTheGame)->Apply(SaveArgs);
// What the game does, as bare calls: the floor of a save that survives a power cut.
BENCHMARK(BM_SaveBare<FileFlush::Fsync, true>)->Name("BM_SaveBare/fsync+folder")->Apply(SaveArgs);
BENCHMARK(BM_SaveBare<FileFlush::Fdatasync, true>)->Name("BM_SaveBare/fdatasync+folder")->Apply(SaveArgs);
// Not durable, for comparison only: the rename may be lost, or (no file flush) the file found empty.
BENCHMARK(BM_SaveBare<FileFlush::Fsync, false>)->Name("BM_SaveBare/fsync")->Apply(SaveArgs);
BENCHMARK(BM_SaveBare<FileFlush::None, false>)->Name("BM_SaveBare/no_flush")->Apply(SaveArgs);

}  // namespace
