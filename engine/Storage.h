#pragma once
// Whole-file access to the two data directories. Names are plain file names ("SaveData.json"): a name with a
// path separator, "..", or a leading dot-dot is refused, so no outside text can reach another directory.
//
// Every write is atomic: a temporary file in the same directory is written, flushed and renamed over the
// target, and the directory is flushed. A crash leaves the old file or the new one, never a half or none.
//
// Reads take only what can be a save: a regular file of at most kMaxFileBytes, opened without blocking (a
// FIFO or a device by that name never stalls the game), and a symbolic link only when it points at a file
// of the same directory. Anything else is reported as not a save, without reading it.
//
// One game at a time plays on a data directory: the first Storage of a process on it takes an advisory lock
// on the directory (flock, held until the process ends; the kernel lets go of it when the process dies, so a
// killed game leaves no stale lock). A Storage that finds the lock held by another process is read-only: it
// reads, but writes, deletes and moves nothing, so what the other game saves is never overwritten. A file
// system without locks is logged and played on.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

enum class DataDir { Persistent, Application };

// How a read went.
enum class ReadOutcome {
    Ok,
    Missing,   // nothing by that name
    NotAFile,  // a FIFO, a directory, a device, a dangling link or a link out of the directory
    TooLarge,  // a regular file over kMaxFileBytes
    Failed,    // the system refused (permissions, I/O error)
};

struct FileRead {
    ReadOutcome outcome = ReadOutcome::Missing;
    std::string text;  // the whole file when outcome is Ok
    std::string why;   // for the log, when it is not Ok
};

// A file moved aside because it could not be read as a save.
struct KeptFile {
    std::string name;   // "SaveData.json"
    std::string aside;  // "SaveData.json.corrupt-20250101-120000"; empty when it could not be moved
};

// Whether the persistent directory can hold the saves.
enum class FolderState {
    Ours,           // the directory is usable and this process holds its lock
    Unlocked,       // usable, but its file system has no locks: two games on it could overwrite each other
    OpenElsewhere,  // another process holds the lock: read-only
    Unusable,       // not a directory the game can create or use (a file in its place, no permission)
};

class Storage {
public:
    Storage(Log& log, std::string persistentDir, std::string applicationDir);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    FolderState Folder() const { return folder_; }
    // Why the folder is Unusable or Unlocked, for the log and the player.
    const std::string& FolderProblem() const { return folderProblem_; }
    // Nothing is written, deleted or moved: another game has the directory, or it cannot be used.
    bool ReadOnly() const {
        return folder_ == FolderState::OpenElsewhere || folder_ == FolderState::Unusable;
    }

    const std::string& Directory(DataDir dir) const;
    // The directory joined with the name by the platform's separator; empty for a refused name.
    std::string PathOf(const std::string& name, DataDir dir = DataDir::Persistent) const;

    // The largest file a read takes whole; every save of the game is a few hundred bytes.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // True when anything stands under the name (a file, or something in its place that a read refuses).
    bool Exists(const std::string& name, DataDir dir = DataDir::Persistent) const;
    FileRead Read(const std::string& name, DataDir dir = DataDir::Persistent) const;
    // The whole text, or nothing (missing or refused, with a log line for refused).
    std::optional<std::string> ReadText(const std::string& name, DataDir dir = DataDir::Persistent) const;
    // Atomic whole-file write. True once the new text is the file: a directory flush that fails after the
    // rename is a warning on the log, not a failure. False (and an error line) when a step before the rename
    // fails; the old file is then intact.
    bool WriteText(const std::string& name, const std::string& text, DataDir dir = DataDir::Persistent);
    // Deletes the file; a missing file is no error. False when an existing file could not be removed, or the
    // directory is read-only and the file is there.
    bool Delete(const std::string& name, DataDir dir = DataDir::Persistent);
    // Renames a file aside (to keep a damaged save for later); returns the new name or empty.
    std::string KeepAside(const std::string& name, DataDir dir = DataDir::Persistent);
    // Every file of this run that KeepAside moved (or failed to move), in order.
    const std::vector<KeptFile>& KeptAside() const { return keptAside_; }
    // How many of KeptAside the game has told the player about (kept here so a new scene does not repeat).
    std::size_t reportedKeptAside = 0;
    // Whether the game has told the player that the folder cannot be used.
    bool folderReported = false;
    // How many of the host's refused copies (platform::StoreRefusals) the game has told the player about.
    int reportedStoreRefusals = 0;

    static bool IsPlainName(const std::string& name);

    // From BeginSandbox to EndSandbox nothing on disk changes: every write, delete and move of either
    // directory lands in memory, and reads see it. A replayed fight plays in one, so whatever it would save
    // or count is gone when it ends. Beginning a second time starts from the disk again.
    void BeginSandbox();
    void EndSandbox();
    bool InSandbox() const { return sandboxed_; }

    // How many writes, deletions and moves of the file this run has asked for (failed ones too): a reader
    // that keeps what the file holds in memory reads it again once this has moved since.
    std::uint64_t ChangesTo(const std::string& name, DataDir dir = DataDir::Persistent) const;
    // The same over every file: a reader that asks every frame compares this first, without a path built.
    std::uint64_t Changes() const { return allChanges_; }

    // Test hook: called before each step of a write ("open", "write", "flush", "rename", "syncdir");
    // returning false makes that step fail, with the errno the hook set (ENOSPC for a full disk) or EIO.
    // Each step's hook and its system call are one helper, so neither goes without the other.
    std::function<bool(const std::string& step)> faultHook;
    std::string faultOnlyFor;  // when set, the hook is asked only during writes of this file

private:
    void TakeFolder();
    bool RefuseWrite(const std::string& what, const std::string& name) const;

    Log& log_;
    std::string persistent_;
    std::string application_;
    std::vector<KeptFile> keptAside_;
    void Changing(const std::string& path);
    std::map<std::string, std::uint64_t> changes_;  // by path
    std::uint64_t allChanges_ = 0;
    FolderState folder_ = FolderState::Ours;
    std::string folderProblem_;
    // What the sandbox holds: by directory and name, the text written, or nothing for a file deleted.
    const std::optional<std::string>* SandboxEntry(const std::string& name, DataDir dir) const;
    std::map<std::pair<DataDir, std::string>, std::optional<std::string>> sandbox_;
    bool sandboxed_ = false;
    std::string lockKey_;  // the directory whose lock this Storage shares; empty when it holds none
};

}  // namespace engine
