// The persistent data directories: one process holds each (a lock file), names stay inside them, reads are
// bounded and never block, whole-file writes replace atomically, damaged records are kept aside.
// [SECTION] helpers      errno text, temporary names, whole writes, directory flushes, stale leftovers
// [SECTION] folders      taking the directories and their lock, plain names, paths
// [SECTION] reading      opening inside the directory without blocking, bounded reads
// [SECTION] writing      the atomic replace, deleting, keeping a damaged file aside
#include "engine/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine {

namespace fs = std::filesystem;

// [SECTION] helpers -----------------------------------------------------------------------------------------

namespace {
std::string ErrnoText() {
    return std::strerror(errno);
}

// Temporary names must differ between processes sharing the directory and between writes of one process.
std::atomic<unsigned long> tempCounter{0};

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The data directories this process holds the lock of, shared by every Storage on them (two locks of one
// process on one directory would shut each other out), with how many Storages use each.
struct HeldFolder {
    int fd = -1;
    int users = 0;
};
std::mutex heldMutex;
std::map<std::string, HeldFolder>& HeldFolders() {
    static std::map<std::string, HeldFolder> held;
    return held;
}

bool SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // Some file systems cannot sync a directory at all; the rename itself is still atomic there.
    if (!ok && (errno == EINVAL || errno == EROFS)) ok = true;
    ::close(fd);
    return ok;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// A write cut short by a crash leaves "<name>.tmp-<pid>-<n>" behind; the file itself is whole. Such leftovers
// of processes that are gone are removed so they do not pile up.
void RemoveStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        std::size_t at = name.rfind(".tmp-");
        if (at == std::string::npos) continue;
        const std::string rest = name.substr(at + 5);
        std::size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        const std::string pidText = rest.substr(0, dash);
        if (pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) ::unlink(entry.path().c_str());
    }
}
}  // namespace

// [SECTION] folders -----------------------------------------------------------------------------------------

Storage::Storage(Log& log, std::string persistentDir, std::string applicationDir)
    : log_(log), persistent_(std::move(persistentDir)), application_(std::move(applicationDir)) {
    for (const std::string* dir : {&persistent_, &application_}) {
        const bool saves = dir == &persistent_;
        if (dir->empty()) {
            if (saves) {
                folder_ = FolderState::Unusable;
                folderProblem_ = "no data folder was found";
                log_.Error("Saves cannot be kept: " + folderProblem_);
            }
            continue;
        }
        std::error_code ec;
        fs::create_directories(*dir, ec);
        if (ec || !fs::is_directory(*dir, ec)) {
            const std::string why = ec ? ec.message() : std::string("something else stands there");
            log_.Error("Cannot create data directory " + *dir + ": " + why);
            if (saves) {
                folder_ = FolderState::Unusable;
                folderProblem_ = why;
            }
            continue;
        }
        if (saves) TakeFolder();
        if (!ReadOnly()) RemoveStaleTemporaries(*dir);
    }
}

Storage::~Storage() {
    if (lockKey_.empty()) return;
    std::lock_guard<std::mutex> guard(heldMutex);
    auto& held = HeldFolders();
    auto it = held.find(lockKey_);
    if (it == held.end() || --it->second.users > 0) return;
    ::close(it->second.fd);  // lets go of the lock
    held.erase(it);
}

void Storage::TakeFolder() {
    std::error_code ec;
    const fs::path canonical = fs::canonical(persistent_, ec);
    const std::string key = ec ? persistent_ : canonical.string();
    std::lock_guard<std::mutex> guard(heldMutex);
    auto& held = HeldFolders();
    if (auto it = held.find(key); it != held.end()) {
        ++it->second.users;
        lockKey_ = key;
        return;
    }
    int fd = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held[key] = {fd, 1};
        lockKey_ = key;
        return;
    }
    if (fd >= 0) {
        error = errno;
        ::close(fd);
    }
    if (error == EWOULDBLOCK) {
        folder_ = FolderState::OpenElsewhere;
        folderProblem_ = "another game has it open";
        log_.Error("Another Roost is already playing on the saves in " + persistent_ +
                   "; this one saves nothing, so neither loses what the other earns");
        return;
    }
    // Some network file systems have no locks: the game still plays, as it did before there were any.
    folder_ = FolderState::Unlocked;
    folderProblem_ = std::strerror(error);
    log_.Warning("Cannot lock the data folder " + persistent_ + " (" + folderProblem_ +
                 "); two games started on it at once could overwrite each other's saves");
}

bool Storage::RefuseWrite(const std::string& what, const std::string& name) const {
    if (!ReadOnly()) return false;
    log_.Error("Did not " + what + " " + name + ": the data folder " + persistent_ + " " +
               (folder_ == FolderState::OpenElsewhere ? "is in use by another game"
                                                      : "cannot be used (" + folderProblem_ + ")"));
    return true;
}

const std::string& Storage::Directory(DataDir dir) const {
    return dir == DataDir::Persistent ? persistent_ : application_;
}

bool Storage::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string Storage::PathOf(const std::string& name, DataDir dir) const {
    if (!IsPlainName(name)) return {};
    return (fs::path(Directory(dir)) / name).string();
}

void Storage::BeginSandbox() {
    sandbox_.clear();
    sandboxed_ = true;
}

void Storage::EndSandbox() {
    sandbox_.clear();
    sandboxed_ = false;
}

const std::optional<std::string>* Storage::SandboxEntry(const std::string& name, DataDir dir) const {
    if (!sandboxed_) return nullptr;
    auto it = sandbox_.find({dir, name});
    return it == sandbox_.end() ? nullptr : &it->second;
}

bool Storage::Exists(const std::string& name, DataDir dir) const {
    std::string path = PathOf(name, dir);
    if (path.empty()) return false;
    if (const auto* held = SandboxEntry(name, dir)) return held->has_value();
    if (folder_ == FolderState::Unusable) return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// [SECTION] reading -----------------------------------------------------------------------------------------

namespace {
// Opens a file of `dir` for reading without blocking and without following a link out of the directory.
// Returns the descriptor, or -1 with the outcome and reason set.
int OpenInside(const std::string& dir, const std::string& path, FileRead& result) {
    const int flags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags);
    if (fd >= 0) return fd;
    if (errno == ENOENT) {
        result.outcome = ReadOutcome::Missing;
        return -1;
    }
    if (errno != ELOOP) {
        result.outcome = ReadOutcome::Failed;
        result.why = ErrnoText();
        return -1;
    }
    // A symbolic link: followed only to a file that sits in the same directory.
    std::error_code targetError, homeError;
    const fs::path target = fs::canonical(path, targetError);
    const fs::path home = fs::canonical(dir, homeError);
    if (targetError || homeError) {
        result.outcome = ReadOutcome::NotAFile;
        result.why = "a link to nothing";
        return -1;
    }
    if (target.parent_path() != home) {
        result.outcome = ReadOutcome::NotAFile;
        result.why = "a link out of the data directory";
        return -1;
    }
    fd = ::open(target.c_str(), flags);
    if (fd < 0) {
        result.outcome = ReadOutcome::Failed;
        result.why = ErrnoText();
    }
    return fd;
}
}  // namespace

FileRead Storage::Read(const std::string& name, DataDir dir) const {
    FileRead result;
    std::string path = PathOf(name, dir);
    if (path.empty()) {
        log_.Error("Refused to read a file named \"" + name + "\"");
        return result;  // no file of the game can have that name
    }
    if (const auto* held = SandboxEntry(name, dir)) {
        if (*held) {
            result.outcome = ReadOutcome::Ok;
            result.text = **held;
        }
        return result;
    }
    // A folder that cannot be used holds no saves: the game plays from its defaults (and says why once).
    if (folder_ == FolderState::Unusable) return result;
    int fd = OpenInside(Directory(dir), path, result);
    if (fd < 0) return result;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.outcome = ReadOutcome::NotAFile;
        result.why = "not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        result.outcome = ReadOutcome::TooLarge;
        result.why = std::to_string(info.st_size) + " bytes, more than a save ever holds";
        return result;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.outcome = ReadOutcome::Failed;
            result.why = ErrnoText();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxFileBytes) {  // it grew while being read
            ::close(fd);
            result.outcome = ReadOutcome::TooLarge;
            result.why = "more than a save ever holds";
            return result;
        }
    }
    ::close(fd);
    result.outcome = ReadOutcome::Ok;
    result.text = std::move(text);
    return result;
}

std::optional<std::string> Storage::ReadText(const std::string& name, DataDir dir) const {
    FileRead read = Read(name, dir);
    if (read.outcome == ReadOutcome::Ok) return std::move(read.text);
    if (read.outcome != ReadOutcome::Missing) log_.Error("Cannot read " + name + ": " + read.why);
    return std::nullopt;
}

std::uint64_t Storage::ChangesTo(const std::string& name, DataDir dir) const {
    auto it = changes_.find(PathOf(name, dir));
    return it == changes_.end() ? 0 : it->second;
}

void Storage::Changing(const std::string& path) {
    ++changes_[path];
    ++allChanges_;
}

// [SECTION] writing -----------------------------------------------------------------------------------------

bool Storage::WriteText(const std::string& name, const std::string& text, DataDir dir) {
    std::string target = PathOf(name, dir);
    Changing(target);
    if (target.empty()) {
        log_.Error("Refused to write a file named \"" + name + "\"");
        return false;
    }
    if (sandboxed_) {
        sandbox_[{dir, name}] = text;
        return true;
    }
    if (RefuseWrite("save", name)) return false;
    const std::string temp =
        target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter);
    auto step = [&](const char* what) {
        if (!faultHook || (!faultOnlyFor.empty() && faultOnlyFor != name)) return true;
        errno = 0;
        if (faultHook(what)) return true;
        if (errno == 0) errno = EIO;  // an injected fault reads like the disk failing
        return false;
    };
    auto fail = [&](const char* what, int fd) {
        const std::string reason = ErrnoText();
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        log_.Error("Could not save " + name + " (" + what + ": " + reason + "); the old file is kept");
        return false;
    };

    // Each step asks the test hook and then makes its system call, in one place: the one write path of the
    // game's saves.
    auto openTemp = [&] {
        return step("open") ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644) : -1;
    };
    auto writeText = [&](int fd) { return step("write") && WriteAll(fd, text); };
    // The data must be on disk before the rename makes it the file, or a power cut could leave it empty.
    auto flushToDisk = [&](int fd) { return step("flush") && ::fsync(fd) == 0; };
    auto renameOver = [&] { return step("rename") && ::rename(temp.c_str(), target.c_str()) == 0; };
    auto flushDirectory = [&] { return step("syncdir") && SyncDirectory(Directory(dir)); };

    int fd = openTemp();
    if (fd < 0) return fail("open", -1);
    if (!writeText(fd)) return fail("write", fd);
    if (!flushToDisk(fd)) return fail("flush", fd);
    if (::close(fd) != 0) return fail("close", -1);
    if (!renameOver()) return fail("rename", -1);
    if (!flushDirectory()) {
        // Past the rename the new text is the file and the old one is gone: the save is made, and only the
        // promise that the rename survives a power cut is missing. Reporting "not saved" here would make
        // the game undo in memory what the file already holds.
        log_.Warning("Could not flush the directory after saving " + name +
                     "; the save may not survive a power cut");
    }
    platform::FileWritten(Directory(dir));  // a page copies it into the browser's storage
    return true;
}

bool Storage::Delete(const std::string& name, DataDir dir) {
    std::string path = PathOf(name, dir);
    Changing(path);
    if (path.empty()) {
        log_.Error("Refused to delete a file named \"" + name + "\"");
        return false;
    }
    if (sandboxed_) {
        sandbox_[{dir, name}] = std::nullopt;
        return true;
    }
    if (ReadOnly()) {
        struct stat info {};
        if (folder_ == FolderState::Unusable || ::lstat(path.c_str(), &info) != 0)
            return true;  // nothing there
        RefuseWrite("delete", name);
        return false;
    }
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    log_.Error("Could not delete " + name + ": " + ErrnoText());
    return false;
}

std::string Storage::KeepAside(const std::string& name, DataDir dir) {
    std::string path = PathOf(name, dir);
    Changing(path);
    if (path.empty()) {
        log_.Error("Refused to move a file named \"" + name + "\"");
        return {};
    }
    if (sandboxed_) {
        // The damaged file stays on disk as it is, out of the sandbox's sight until it ends.
        sandbox_[{dir, name}] = std::nullopt;
        return {};
    }
    // Left where it is for the game that has the folder; nothing was moved, so there is nothing to report.
    if (RefuseWrite("move aside", name)) return {};
    const std::string base = name + ".corrupt-" + Stamp();
    for (int n = 0; n < 1000; ++n) {
        std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        std::string asidePath = PathOf(aside, dir);
        // A hard link fails rather than replace an earlier copy, so a kept file is never overwritten.
        if (::link(path.c_str(), asidePath.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncDirectory(Directory(dir));
            keptAside_.push_back({name, aside});
            return aside;
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT) {
            log_.Error("Cannot keep " + name + " aside: it does not exist");
            return {};
        }
        // File systems without hard links: rename, having checked that the name is free.
        struct stat info {};
        if (::lstat(asidePath.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), asidePath.c_str()) == 0) {
            SyncDirectory(Directory(dir));
            keptAside_.push_back({name, aside});
            return aside;
        }
        log_.Error("Cannot keep " + name + " aside: " + ErrnoText());
        keptAside_.push_back({name, {}});
        return {};
    }
    log_.Error("Cannot keep " + name + " aside: too many kept copies");
    keptAside_.push_back({name, {}});
    return {};
}

}  // namespace engine
