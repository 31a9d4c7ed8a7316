/*
 * Stores typed prefs in an SQLite file and keeps working while the disk refuses changes. A change
 * first replays the ones refused earlier and is then written itself; what still fails waits in
 * pending_ and pendingDeleteAll_. Reads ask those two before the database, so the game sees its
 * latest values either way. Open takes a lock file before it touches the database, and the store
 * holds that lock until its destructor has retried the waiting changes and closed the database.
 */
#include "platform/services/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "platform/engine/log/Log.h"
#include "platform/services/MoveAside.h"
#include "platform/services/PrefsDatabase.h"

namespace engine::services {
namespace {

// Indexed like KeyValueStore::Value's alternatives; the schema's CHECK names the same kinds.
constexpr std::array<std::string_view, 3> kKindNames{"int", "float", "string"};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_STATIC means SQLite uses the caller's bytes without copying them, so they must stay
    // alive until the statement has been stepped. Store and StoredValue bind and step within one
    // call for this reason.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, int value) {
    return sqlite3_bind_int(statement, index, value);
}

int BindValue(sqlite3_stmt* statement, int index, float value) {
    // Widening to double is exact, so StoredValue gets the same float back when it narrows the
    // number.
    return sqlite3_bind_double(statement, index, static_cast<double>(value));
}

int BindValue(sqlite3_stmt* statement, int index, const std::string& value) {
    return BindText(statement, index, value);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // Asked after the text, which may convert the value, so the count is that of the UTF-8 bytes.
    // The view points into SQLite's memory and must be copied before the statement is stepped
    // again or reset.
    const int length = sqlite3_column_bytes(statement, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)};
}

std::string Quoted(std::string_view key) {
    return "'" + std::string(key) + "'";
}

std::unique_ptr<KeyValueStore> FallBackToMemory(const std::string& why) {
    Log::Error(why + "; using in-memory prefs, changes will not be saved");
    return KeyValueStore::OpenInMemory();
}

// The lock beside the file that says a launch owns it; the kernel drops it when the process ends,
// however it ends.
enum class Ownership { Owned, HeldElsewhere, Failed };

// On Owned the caller must close fd, which drops the lock. In the other cases fd is negative, and
// error is filled only for Failed.
Ownership TakeOwnership(const std::filesystem::path& file, int& fd, std::string& error) {
    std::filesystem::path lockFile = file;
    // Appends to the whole name: prefs.sqlite gives prefs.sqlite.lock.
    lockFile += ".lock";
    fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return Ownership::Failed;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for the
    // other process to end.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return Ownership::Owned;
    }
    // Kept before close, which may overwrite errno.
    const int reason = errno;
    close(fd);
    fd = -1;
    if (reason == EWOULDBLOCK) {
        return Ownership::HeldElsewhere;
    }
    error = "cannot lock " + lockFile.string() + ": " + std::strerror(reason);
    return Ownership::Failed;
}

}  // namespace

// Null comes back only when another process holds the lock, so a caller must be ready for it. The
// other failures give an in-memory store that works for this run. Once the lock is taken, each
// return either releases it or hands it to the new store.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    if (!file.has_filename()) {
        return FallBackToMemory("Prefs path '" + name + "' names no file");
    }
    std::error_code folderError;
    // A bare file name has no parent folder to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), folderError);
    }
    if (folderError) {
        return FallBackToMemory("Cannot create the folder for prefs file " + name + ": " +
                                folderError.message());
    }

    int lockFd = -1;
    std::string lockError;
    switch (TakeOwnership(file, lockFd, lockError)) {
        case Ownership::Owned:
            break;
        case Ownership::HeldElsewhere:
            Log::Error("Prefs file " + name +
                       " is in use by another copy of the game; close it before starting again");
            return nullptr;
        case Ownership::Failed:
            return FallBackToMemory("Prefs file " + name + ": " + lockError);
    }
    const auto releaseLock = [lockFd] { close(lockFd); };

    PrefsOpenResult opened = OpenPrefsDatabase(file);
    // Kept apart from damage, so that a file from a newer game is not moved aside. The lock goes
    // as well, since this run does not write there.
    if (opened.status == PrefsOpenResult::Status::Newer) {
        releaseLock();
        Log::Error("Prefs file " + name + " was saved by a newer version of the game (" +
                   opened.reason + "); it is kept untouched and this run uses default prefs, " +
                   "which are not saved");
        return KeyValueStore::OpenInMemory();
    }
    if (opened.status == PrefsOpenResult::Status::Damaged) {
        Log::Error("Prefs file " + name + " is damaged: " + opened.reason);
        // The lock is still held here, so another launch cannot open the file between the move and
        // the fresh start.
        const MoveAsideResult moved = MoveDamagedFileAside(file, std::chrono::system_clock::now());
        if (moved.movedTo.empty()) {
            releaseLock();
            return FallBackToMemory("Cannot move damaged prefs file " + name +
                                    " aside: " + moved.error);
        }
        Log::Warning("Moved damaged prefs file " + name + " to " + moved.movedTo.string() +
                     "; starting with empty prefs");
        // Tried once more only: any result but Ready, a second Damaged included, ends in the
        // in-memory store below.
        opened = OpenPrefsDatabase(file);
    }
    if (opened.status != PrefsOpenResult::Status::Ready) {
        releaseLock();
        return FallBackToMemory("Cannot open prefs file " + name + ": " + opened.reason);
    }
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(opened.database), name, lockFd));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    PrefsOpenResult opened = OpenPrefsDatabaseInMemory();
    // Nothing but a failed allocation stops SQLite from opening a private in-memory database.
    if (opened.status != PrefsOpenResult::Status::Ready) {
        throw std::bad_alloc();
    }
    // A lock descriptor of -1 tells the destructor that there is no lock to release.
    return std::unique_ptr<KeyValueStore>(
        new KeyValueStore(std::move(opened.database), "in-memory prefs", -1));
}

KeyValueStore::KeyValueStore(std::unique_ptr<PrefsDatabase> database, std::string name, int lockFd)
    : database_(std::move(database)), name_(std::move(name)), lockFd_(lockFd) {
}

KeyValueStore::~KeyValueStore() {
    // The last chance to write what the disk refused earlier.
    if (!RetryPending()) {
        Log::Error("Prefs " + name_ + ": " + std::to_string(pending_.size()) +
                   " changes could not be saved before the game closed");
    }
    // Closed before the lock is dropped, so the next launch cannot own the file while this one
    // still has it open.
    database_.reset();
    if (lockFd_ >= 0) {
        close(lockFd_);
    }
}

std::optional<int> KeyValueStore::GetInt(std::string_view key) const {
    std::optional<Value> value = Lookup(key);
    // A value of another type counts as absent and is not converted: after SetString on a key,
    // GetInt gives nullopt, or the default in the overload that takes one.
    if (value && std::holds_alternative<int>(*value)) {
        return std::get<int>(*value);
    }
    return std::nullopt;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return GetInt(key).value_or(defaultValue);
}

std::optional<float> KeyValueStore::GetFloat(std::string_view key) const {
    std::optional<Value> value = Lookup(key);
    if (value && std::holds_alternative<float>(*value)) {
        return std::get<float>(*value);
    }
    return std::nullopt;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return GetFloat(key).value_or(defaultValue);
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    std::optional<Value> value = Lookup(key);
    if (value && std::holds_alternative<std::string>(*value)) {
        return std::get<std::string>(std::move(*value));
    }
    return std::nullopt;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<std::string> value = GetString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Apply(key, Value(std::in_place_type<int>, value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // SQLite turns NaN into NULL, so it would come back as a different value.
    if (std::isnan(value)) {
        Log::Error("Prefs " + name_ + ": refusing to store NaN in " + Quoted(key));
        return;
    }
    Apply(key, Value(std::in_place_type<float>, value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Apply(key, Value(std::in_place_type<std::string>, value));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Lookup(key).has_value();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    // A change without a value stands for a deletion, in Store and in pending_ alike.
    Apply(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
    // The deletion would wipe these changes anyway. Whatever enters pending_ from now on is later
    // than the deletion and is replayed after it.
    pending_.clear();
    pendingDeleteAll_ = true;
    if (!RetryPending()) {
        NoteNotSaving();
    }
}

std::optional<KeyValueStore::Value> KeyValueStore::Lookup(std::string_view key) const {
    // A waiting change wins even when it is a deletion, whose empty value reads as absent. Say 5
    // is stored and DeleteAll is refused: the key now reads as absent, and after a refused SetInt
    // of 7 it reads as 7, though the database still holds 5.
    if (auto it = pending_.find(key); it != pending_.end()) {
        return it->second;
    }
    if (pendingDeleteAll_) {
        return std::nullopt;
    }
    return StoredValue(key);
}

std::optional<KeyValueStore::Value> KeyValueStore::StoredValue(std::string_view key) const {
    sqlite3_stmt* statement = database_->select.get();
    const StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    // No row is the normal answer for an unknown key, so nothing is logged.
    if (code == SQLITE_DONE) {
        return std::nullopt;
    }
    // A failed read is logged and then looks like a missing key, so callers get their default.
    if (code != SQLITE_ROW) {
        LogFailure("read " + Quoted(key));
        return std::nullopt;
    }
    const std::string_view kind = ColumnText(statement, 0);
    const int type = sqlite3_column_type(statement, 1);
    // The recorded kind and SQLite's own type must agree; a mismatch falls through to the warning
    // below.
    if (kind == kKindNames[0] && type == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(statement, 1);
        // SQLite integers have 64 bits. A stored 3000000000 does not fit an int and is reported as
        // unreadable instead of being wrapped.
        if (number >= INT_MIN && number <= INT_MAX) {
            return Value(std::in_place_type<int>, static_cast<int>(number));
        }
    } else if (kind == kKindNames[1] && type == SQLITE_FLOAT) {
        return Value(std::in_place_type<float>,
                     static_cast<float>(sqlite3_column_double(statement, 1)));
    } else if (kind == kKindNames[2] && type == SQLITE_TEXT) {
        return Value(std::in_place_type<std::string>, ColumnText(statement, 1));
    }
    Log::Warning("Prefs " + name_ + ": ignoring the unreadable value of " + Quoted(key));
    return std::nullopt;
}

void KeyValueStore::Apply(std::string_view key, Change change) {
    // The direct write happens only when no older change is waiting, so a later replay cannot put
    // an old value over a newer one.
    if (RetryPending()) {
        const int code = Store(key, change);
        if (code == SQLITE_DONE) {
            return;
        }
    }
    // Takes the place of an older waiting change of the same key, as only the last one counts.
    pending_.insert_or_assign(std::string(key), std::move(change));
    NoteNotSaving();
}

// SQLITE_DONE when the change is committed.
int KeyValueStore::Store(std::string_view key, const Change& change) {
    sqlite3_stmt* statement = change ? database_->upsert.get() : database_->remove.get();
    const StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (change) {
        if (code == SQLITE_OK) {
            // The index of the held alternative picks the name: a float has index 1 and is stored
            // as "float".
            code = BindText(statement, 2, kKindNames[change->index()]);
        }
        if (code == SQLITE_OK) {
            code = std::visit(
                [statement](const auto& held) { return BindValue(statement, 3, held); }, *change);
        }
    }
    // The first failed bind skips the later steps, so a half-bound statement is never run and its
    // error code is returned.
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    return code;
}

// Replays what the disk refused, all in one transaction; true when nothing is left pending.
bool KeyValueStore::RetryPending() {
    // Runs before each change, so the usual case leaves without opening a transaction.
    if (!pendingDeleteAll_ && pending_.empty()) {
        return true;
    }
    sqlite3* db = database_->db.get();
    // The first failure waited out a busy file already; a retry only looks, so the game never
    // stalls on every change while the disk is away.
    sqlite3_busy_timeout(db, 0);
    // IMMEDIATE asks for the write lock at the start, so a busy database shows up before any
    // change is replayed.
    bool stored = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Must come before the loop, or it would erase the newer values written there.
    if (stored && pendingDeleteAll_) {
        const StatementUse use(database_->removeAll.get());
        stored = sqlite3_step(database_->removeAll.get()) == SQLITE_DONE;
    }
    // Each key has one waiting change at most, so the order of the keys does not matter.
    for (auto it = pending_.begin(); stored && it != pending_.end(); ++it) {
        stored = Store(it->first, it->second) == SQLITE_DONE;
    }
    stored = stored && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!stored) {
        // Undoes a partial replay; all changes stay waiting and are replayed whole the next time.
        // If BEGIN itself failed there is nothing to undo, and the result is ignored.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Put back on both outcomes, so that direct reads and writes wait for a busy file again.
    sqlite3_busy_timeout(db, kPrefsBusyTimeoutMs);
    if (!stored) {
        return false;
    }
    // Forgotten only after the commit, so a failure before it loses nothing.
    pending_.clear();
    pendingDeleteAll_ = false;
    // Reads the flag and lowers it in one step, so recovery is logged once, and only if the
    // trouble was.
    if (std::exchange(reportedNotSaving_, false)) {
        Log::Info("Prefs " + name_ + ": saving works again; every change is stored");
    }
    return true;
}

void KeyValueStore::NoteNotSaving() {
    // Raises the flag and logs only if it was down, which gives one line per outage however many
    // changes are refused.
    if (!std::exchange(reportedNotSaving_, true)) {
        Log::Error("Prefs " + name_ + ": progress is not being saved (" +
                   sqlite3_errmsg(database_->db.get()) +
                   "); changes are kept for this run and saved as soon as the disk takes them");
    }
}

void KeyValueStore::LogFailure(std::string_view what) const {
    Log::Error("Prefs " + name_ + ": cannot " + std::string(what) + ": " +
               sqlite3_errmsg(database_->db.get()));
}

}  // namespace engine::services
