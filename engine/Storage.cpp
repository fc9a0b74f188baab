#include "engine/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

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

Storage::Storage(Log& log, std::string persistentDir, std::string applicationDir)
    : log_(log), persistent_(std::move(persistentDir)), application_(std::move(applicationDir)) {
    for (const std::string* dir : {&persistent_, &application_}) {
        if (dir->empty()) continue;
        std::error_code ec;
        fs::create_directories(*dir, ec);
        if (ec || !fs::is_directory(*dir, ec)) {
            log_.Error("Cannot create data directory " + *dir + ": " + ec.message());
            continue;
        }
        RemoveStaleTemporaries(*dir);
    }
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

bool Storage::Exists(const std::string& name, DataDir dir) const {
    std::string path = PathOf(name, dir);
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Storage::ReadText(const std::string& name, DataDir dir) const {
    std::string path = PathOf(name, dir);
    if (path.empty()) {
        log_.Error("Refused to read a file named \"" + name + "\"");
        return std::nullopt;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) log_.Error("Cannot read " + name + ": " + ErrnoText());
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        log_.Error("Cannot read " + name + ": not a file");
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log_.Error("Cannot read " + name + ": " + ErrnoText());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool Storage::WriteText(const std::string& name, const std::string& text, DataDir dir) {
    std::string target = PathOf(name, dir);
    if (target.empty()) {
        log_.Error("Refused to write a file named \"" + name + "\"");
        return false;
    }
    const std::string temp =
        target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter);
    auto step = [&](const char* what) {
        if (!faultHook || faultHook(what)) return true;
        errno = EIO;  // an injected fault reads like the disk failing
        return false;
    };
    auto fail = [&](const char* what, int fd) {
        const std::string reason = ErrnoText();
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        log_.Error("Could not save " + name + " (" + what + ": " + reason + "); the old file is kept");
        return false;
    };

    if (!step("open")) return fail("open", -1);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open", -1);
    if (!step("write") || !WriteAll(fd, text)) return fail("write", fd);
    // The data must be on disk before the rename makes it the file, or a power cut could leave it empty.
    if (!step("flush") || ::fsync(fd) != 0) return fail("flush", fd);
    if (::close(fd) != 0) return fail("close", -1);
    if (!step("rename") || ::rename(temp.c_str(), target.c_str()) != 0) return fail("rename", -1);
    if (!step("syncdir") || !SyncDirectory(Directory(dir))) {
        // Past the rename the new text is the file and the old one is gone; what failed is only the promise
        // that the rename survives a power cut, so the caller hears "not saved" and may try again.
        log_.Error("Could not flush the directory after saving " + name +
                   "; the save may not survive a power cut");
        return false;
    }
    return true;
}

bool Storage::Delete(const std::string& name, DataDir dir) {
    std::string path = PathOf(name, dir);
    if (path.empty()) {
        log_.Error("Refused to delete a file named \"" + name + "\"");
        return false;
    }
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    log_.Error("Could not delete " + name + ": " + ErrnoText());
    return false;
}

std::string Storage::KeepAside(const std::string& name, DataDir dir) {
    std::string path = PathOf(name, dir);
    if (path.empty()) {
        log_.Error("Refused to move a file named \"" + name + "\"");
        return {};
    }
    const std::string base = name + ".corrupt-" + Stamp();
    for (int n = 0; n < 1000; ++n) {
        std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
        std::string asidePath = PathOf(aside, dir);
        // A hard link fails rather than replace an earlier copy, so a kept file is never overwritten.
        if (::link(path.c_str(), asidePath.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncDirectory(Directory(dir));
            return aside;
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT) {
            log_.Error("Cannot keep " + name + " aside: it does not exist");
            return {};
        }
        // File systems without hard links: rename, having checked that the name is free.
        std::error_code ec;
        if (fs::exists(asidePath, ec)) continue;
        if (::rename(path.c_str(), asidePath.c_str()) == 0) {
            SyncDirectory(Directory(dir));
            return aside;
        }
        log_.Error("Cannot keep " + name + " aside: " + ErrnoText());
        return {};
    }
    log_.Error("Cannot keep " + name + " aside: too many kept copies");
    return {};
}

}  // namespace engine
