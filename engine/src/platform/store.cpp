#include "pond/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pond/files.h"
#include "pond/log.h"

namespace pond {
namespace {

// Marks a database as ours, so that a foreign SQLite file is told from an empty one.
constexpr int kApplicationId = 0x706f6e64;  // "pond"
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;
const char* const kTable = "pond_defaults";

enum class OpenResult { Ok, Damaged, Unavailable };

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// A regular file (or a link to one). Anything else at a store's path is never handed to
// SQLite: reading a FIFO would block start-up for good.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Why the store's file or its -wal/-shm cannot be opened as files; "" when they can
// (a missing one is made by SQLite).
std::string notAFile(const std::string& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string path = file + suffix;
        if (fileExists(path) && !isRegularFile(path))
            return std::string("'") + path + "' is not a regular file";
    }
    return "";
}

// A file's length, or -1.
long long fileSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

// The page size of a database file from its header (bytes 16-17), 0 when the header
// does not give a valid one.
long pageSizeOf(const std::string& bytes) {
    if (bytes.size() < 100) return 0;
    long size = (long(static_cast<unsigned char>(bytes[16])) << 8) | static_cast<unsigned char>(bytes[17]);
    if (size == 1) size = 65536;
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return 0;
    return size;
}

bool readWhole(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[16384];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Writes bytes to a new file at path (whatever was there is removed first).
bool writeNew(const std::string& path, const std::string& bytes) {
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

// A URI for sqlite3_open_v2 naming the file, with the characters a URI reserves escaped.
std::string fileUri(const std::string& file) {
    std::string uri = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri;
}

UserDefault::Type typeFromColumn(int v) {
    if (v < 0 || v > int(UserDefault::Type::String)) return UserDefault::Type::String;
    return UserDefault::Type(v);
}

bool parseInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

bool parseReal(const std::string& text, double& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    out = v;
    return true;
}

std::string formatReal(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

}  // namespace

struct UserDefault::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* all = nullptr;
    bool memory = false;
    std::string reason;  // why the last open failed or found damage

    void finalize() {
        for (sqlite3_stmt** s : {&get, &put, &del, &all}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        memory = false;
    }

    std::string errorText(int rc) const {
        const char* m = db ? sqlite3_errmsg(db) : nullptr;
        return m && *m ? std::string(m) : std::string(sqlite3_errstr(rc));
    }

    // One statement, no results wanted; rc back.
    int exec(const char* sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) reason = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        return rc;
    }

    // Ends a failed transaction without replacing the reason it failed with the
    // rollback's own message (the failed statement may have rolled it back already).
    void rollback() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

    // A statement giving one integer; rc back.
    int queryInt(const char* sql, long long& value) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                value = sqlite3_column_int64(s, 0);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                value = 0;
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK) reason = errorText(rc);
        sqlite3_finalize(s);
        return rc;
    }

    OpenResult classify(int rc) const {
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }

    OpenResult openFile(const std::string& file) {
        reason = notAFile(file);
        if (!reason.empty()) return OpenResult::Unavailable;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            reason = errorText(rc);
            return OpenResult::Unavailable;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // SQLite opens a file it may not write read-only without a word; every write
        // would then fail while reads went on showing the old values.
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file is read-only";
            return OpenResult::Unavailable;
        }
        // Only reads until the file is known to be ours, and no checkpoint on close
        // (which would write into the file and delete its -wal): a damaged or foreign
        // file is set aside as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (OpenResult r = check(file); r != OpenResult::Ok) return r;
        // A header from a newer file format makes SQLite treat the file as read-only,
        // which it only finds once the header has been read (by the check above).
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file's format is one this SQLite may only read";
            return OpenResult::Unavailable;
        }
        if (OpenResult r = prepareSchema(); r != OpenResult::Ok) return r;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // WAL with synchronous=FULL: a returned write survives a kill and a power cut.
        // synchronous is per connection, so it is set on every open.
        if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return classify(rc);
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return classify(rc);
        return prepareStatements();
    }

    // integrity_check rather than quick_check: only it compares every index with the
    // rows, and a damaged key index makes lookups miss saved values (a default read
    // instead) and listings show keys that were never written.
    OpenResult check(const std::string& file) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        OpenResult result = OpenResult::Ok;
        if (rc == SQLITE_ROW) {
            const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (!answer || std::strcmp(answer, "ok") != 0) {
                reason = std::string("integrity check: ") + (answer ? answer : "no answer");
                result = OpenResult::Damaged;
            }
        } else {
            reason = errorText(rc);
            result = classify(rc);
        }
        sqlite3_finalize(s);
        if (result != OpenResult::Ok) return result;
        // SQLite reads the missing end of a cut file as zeros, which can change a value
        // with every structure still intact; the file itself is always whole pages.
        long long pageSize = 0;
        const long long size = fileSize(file);
        if ((rc = queryInt("PRAGMA page_size", pageSize)) != SQLITE_OK) return classify(rc);
        if (pageSize > 0 && size > 0 && size % pageSize != 0) {
            reason = "the file ends inside a page (" + std::to_string(size) + " bytes, pages of " +
                     std::to_string(pageSize) + ")";
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    }

    OpenResult prepareSchema() {
        // One immediate transaction, so two processes creating the store at once see
        // either nothing or the finished schema.
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return classify(rc);
        long long appId = 0, tables = 0, ours = 0;
        std::string oursSql =
            std::string("SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='") + kTable + "'";
        if ((rc = queryInt("PRAGMA application_id", appId)) != SQLITE_OK ||
            (rc = queryInt("SELECT count(*) FROM sqlite_schema WHERE type='table'", tables)) != SQLITE_OK ||
            (rc = queryInt(oursSql.c_str(), ours)) != SQLITE_OK) {
            rollback();
            return classify(rc);
        }
        OpenResult result = OpenResult::Ok;
        if (appId == kApplicationId) {
            if (ours == 0) {
                reason = "the store's table is missing";
                result = OpenResult::Damaged;
            }
        } else if (appId == 0 && tables == 0) {
            std::string create =
                std::string("CREATE TABLE ") + kTable +
                "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)";
            std::string ids = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                              "; PRAGMA user_version=" + std::to_string(kSchemaVersion);
            if ((rc = exec(create.c_str())) != SQLITE_OK || (rc = exec(ids.c_str())) != SQLITE_OK) {
                rollback();
                return classify(rc);
            }
        } else {
            reason = "a database of another program";
            result = OpenResult::Damaged;
        }
        if (result != OpenResult::Ok) {
            rollback();
            return result;
        }
        if ((rc = exec("COMMIT")) != SQLITE_OK) {
            rollback();
            return classify(rc);
        }
        return OpenResult::Ok;
    }

    OpenResult prepareStatements() {
        std::string t = kTable;
        std::string sqlGet = "SELECT type, value FROM " + t + " WHERE key = ?1";
        std::string sqlPut = "INSERT INTO " + t +
                             "(key, type, value) VALUES(?1, ?2, ?3) "
                             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
        std::string sqlDel = "DELETE FROM " + t + " WHERE key = ?1";
        std::string sqlAll = "SELECT key, type, value FROM " + t + " ORDER BY key";
        int rc;
        if ((rc = sqlite3_prepare_v2(db, sqlGet.c_str(), -1, &get, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, sqlPut.c_str(), -1, &put, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, sqlDel.c_str(), -1, &del, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, sqlAll.c_str(), -1, &all, nullptr)) != SQLITE_OK) {
            reason = errorText(rc);
            // Our application id but a table of another shape counts as damage.
            return (rc & 0xff) == SQLITE_ERROR ? OpenResult::Damaged : classify(rc);
        }
        return OpenResult::Ok;
    }

    // Writes one row read from another store into this one; false when the row is not
    // one this store could have written (a sign of damage: it is left out).
    bool putRow(sqlite3_stmt* rows) {
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || sqlite3_column_type(rows, 1) != SQLITE_INTEGER ||
            sqlite3_column_type(rows, 2) != SQLITE_TEXT)
            return false;
        const sqlite3_int64 type = sqlite3_column_int64(rows, 1);
        if (type < 0 || type > int(UserDefault::Type::String)) return false;
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                          sqlite3_column_bytes(rows, 0), SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, int(type));
        sqlite3_bind_text(put, 3, reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)),
                          sqlite3_column_bytes(rows, 2), SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        return ok;
    }

    static bool single(sqlite3* ro, const char* sql, std::string& out) {
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_prepare_v2(ro, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW;
        if (ok) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(s);
        return ok;
    }

    // Copies the values of a store that cannot be written (a read-only file, a read-only
    // directory, a lock held too long) into this in-memory store, so the run starts
    // from what was saved. The number of values copied, or -1 when `file` cannot be
    // read as one of our stores (damaged ones included).
    long importFrom(const std::string& file) {
        if (!memory || !put || !isRegularFile(file)) return -1;
        const std::string uri = fileUri(file);
        // Without a -wal no connection is open and everything is in the file itself: it
        // is read as immutable, which needs no -shm (a read-only directory cannot hold
        // one, and one made beside a read-only file would be read-only too and keep the
        // store unwritable after the file is made writable again). Immutable also
        // leaves alone a -wal or -shm that is not a file, which SQLite cannot use.
        const bool walUsable =
            isRegularFile(file + "-wal") && (!fileExists(file + "-shm") || isRegularFile(file + "-shm"));
        if (!walUsable)
            if (long copied = readInto(uri + "?mode=ro&immutable=1"); copied >= 0) return copied;
        if (!notAFile(file).empty()) return -1;
        return readInto(uri + "?mode=ro");
    }

    long readInto(const std::string& uri) {
        sqlite3* ro = nullptr;
        long copied = -1;
        if (sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(ro, kBusyTimeoutMs);
            copied = copyRows(ro);
        }
        sqlite3_close_v2(ro);
        return copied;
    }

    long copyRows(sqlite3* ro) {
        std::string check, appId;
        if (!single(ro, "PRAGMA integrity_check", check) || check != "ok" ||
            !single(ro, "PRAGMA application_id", appId) || appId != std::to_string(kApplicationId))
            return -1;
        sqlite3_stmt* rows = nullptr;
        std::string sql = std::string("SELECT key, type, value FROM ") + kTable;
        if (sqlite3_prepare_v2(ro, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) {
            sqlite3_finalize(rows);
            return -1;
        }
        long copied = 0;
        int rc;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) copied += putRow(rows);
        sqlite3_finalize(rows);
        return rc == SQLITE_DONE ? copied : -1;
    }

    // Copies into this (fresh) store the rows of a damaged store of ours that can still
    // be read, from its table alone (its key index may be what is damaged): forwards up
    // to the first damaged page, then backwards up to it. Reads a copy (with the -wal),
    // never the file set aside. The number of values kept.
    long salvage(const std::string& damaged) {
        std::string bytes;
        if (!put || !isRegularFile(damaged) || !readWhole(damaged, bytes)) return 0;
        if (long pageSize = pageSizeOf(bytes)) {
            // The part of a page that is left is blanked whole: a page of zeros is one
            // SQLite reports as damaged, where the missing end read as zeros is not.
            const size_t partial = bytes.size() % size_t(pageSize);
            if (partial) bytes.replace(bytes.size() - partial, partial, size_t(pageSize), '\0');
        }
        const std::string copy = damaged + ".salvage";
        std::string wal;
        bool ok = writeNew(copy, bytes);
        if (ok && isRegularFile(damaged + "-wal") && readWhole(damaged + "-wal", wal))
            ok = writeNew(copy + "-wal", wal);
        long kept = 0;
        sqlite3* ro = nullptr;
        if (ok && sqlite3_open_v2(fileUri(copy).c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                  nullptr) == SQLITE_OK) {
            std::string appId;
            if (single(ro, "PRAGMA application_id", appId) && appId == std::to_string(kApplicationId)) {
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                for (const char* order : {"ASC", "DESC"}) {
                    std::string sql = std::string("SELECT key, type, value FROM ") + kTable +
                                      " NOT INDEXED ORDER BY rowid " + order;
                    sqlite3_stmt* rows = nullptr;
                    int rc = sqlite3_prepare_v2(ro, sql.c_str(), -1, &rows, nullptr);
                    while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
                        putRow(rows);
                        rc = SQLITE_OK;
                    }
                    sqlite3_finalize(rows);
                    if (rc == SQLITE_DONE) break;  // the whole table read in one direction
                }
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                long long n = 0;
                std::string count = std::string("SELECT count(*) FROM ") + kTable;
                if (queryInt(count.c_str(), n) == SQLITE_OK) kept = long(n);
            }
        }
        sqlite3_close_v2(ro);
        for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((copy + suffix).c_str());
        return kept;
    }

    bool openMemory() {
        finalize();
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
            finalize();
            return false;
        }
        memory = true;
        return prepareSchema() == OpenResult::Ok && prepareStatements() == OpenResult::Ok;
    }

    bool readRaw(UserDefault& store, const std::string& key, UserDefault::Type& type, std::string& text);
    void writeRaw(UserDefault& store, bool remove, const std::string& key, UserDefault::Type type,
                  const std::string& text);
};

namespace {

// Renames file (and its -wal and -shm) to file.damaged-<time>[-n]; the new name or "".
std::string moveAside(const std::string& file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    struct tm tmv;
    localtime_r(&now, &tmv);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
    std::string base = file + ".damaged-" + stamp;
    std::string target = base;
    for (int n = 2; fileExists(target) || fileExists(target + "-wal") || fileExists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    if (fileExists(file) && std::rename(file.c_str(), target.c_str()) != 0) {
        log("store: cannot move the damaged store '%s' aside (%s)", file.c_str(), std::strerror(errno));
        return "";
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = file + suffix;
        if (fileExists(from) && std::rename(from.c_str(), (target + suffix).c_str()) != 0)
            log("store: cannot move '%s' aside (%s)", from.c_str(), std::strerror(errno));
    }
    return target;
}

}  // namespace

UserDefault::UserDefault() : impl_(new Impl) {}

UserDefault::~UserDefault() {
    impl_->finalize();
    delete impl_;
}

UserDefault& UserDefault::shared() {
    static UserDefault instance;
    return instance;
}

bool UserDefault::open(const std::string& file) {
    impl_->finalize();
    path_.clear();
    setAside_.clear();
    OpenResult r = impl_->openFile(file);
    if (r == OpenResult::Damaged)
        r = startAfresh(file, impl_->reason) ? OpenResult::Ok : OpenResult::Unavailable;
    if (r == OpenResult::Ok) {
        path_ = file;
        return true;
    }
    fallBackToMemory(file, impl_->reason);
    return false;
}

void UserDefault::fallBackToMemory(const std::string& file, const std::string& why) {
    impl_->openMemory();
    const long copied = impl_->importFrom(file);
    if (copied >= 0)
        log("store: cannot write '%s' (%s); its %ld values are used in memory, nothing is saved this run",
            file.c_str(), why.c_str(), copied);
    else
        log("store: cannot open '%s' (%s); using an in-memory store, nothing is saved this run", file.c_str(),
            why.c_str());
}

bool UserDefault::startAfresh(const std::string& file, const std::string& why) {
    impl_->finalize();
    const std::string aside = moveAside(file);
    if (aside.empty()) {
        impl_->reason = why;
        return false;
    }
    setAside_ = aside;
    if (impl_->openFile(file) != OpenResult::Ok) {
        log("store: '%s' is damaged or not ours (%s); moved it to '%s' but cannot start a fresh store",
            file.c_str(), why.c_str(), aside.c_str());
        return false;
    }
    const long kept = impl_->salvage(aside);
    log("store: '%s' is damaged or not ours (%s); moved it to '%s' and started a fresh store with the %ld "
        "values that could still be read",
        file.c_str(), why.c_str(), aside.c_str(), kept);
    return true;
}

// Damage met by a statement of a store that passed its checks at open (the file was
// damaged while in use): set aside at once, as at open, without checking it again.
void UserDefault::recoverFromDamage(const std::string& what, const std::string& error) {
    const std::string file = path_;
    log("store: damage found while %s (%s)", what.c_str(), error.c_str());
    path_.clear();
    setAside_.clear();
    if (startAfresh(file, error))
        path_ = file;
    else
        fallBackToMemory(file, impl_->reason);
}

void UserDefault::close() {
    impl_->finalize();
    path_.clear();
}

bool UserDefault::isPersistent() const {
    return impl_->db && !impl_->memory;
}

namespace {

// Opens the default store on first use; the store is then always usable (memory at worst).
void ensureOpen(UserDefault& store, UserDefault::Impl* impl) {
    if (impl->db) return;
    FileUtils& files = FileUtils::shared();
    std::string dir = files.getWritablePath();
    if (!files.isWritablePathUsable()) {
        // FileUtils has said why, and that nothing is saved this run; a store already
        // there (a read-only directory) still gives the run its values.
        impl->openMemory();
        const std::string file = dir + "UserDefault.sqlite";
        const long copied = impl->importFrom(file);
        if (copied >= 0) log("store: read %ld values from '%s' into memory", copied, file.c_str());
        return;
    }
    store.open(dir + "UserDefault.sqlite");
}

}  // namespace

// The raw (type, text) of a key; false when missing or unreadable.
bool UserDefault::Impl::readRaw(UserDefault& store, const std::string& key, UserDefault::Type& type,
                                std::string& text) {
    ensureOpen(store, this);
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* s = get;
        if (!s) return false;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(s);
        bool found = false;
        if (rc == SQLITE_ROW) {
            type = typeFromColumn(sqlite3_column_int(s, 0));
            const unsigned char* v = sqlite3_column_text(s, 1);
            text.assign(v ? reinterpret_cast<const char*>(v) : "", size_t(sqlite3_column_bytes(s, 1)));
            found = true;
        }
        const std::string error = rc == SQLITE_ROW || rc == SQLITE_DONE ? "" : errorText(rc);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (error.empty()) return found;
        if (isDamageCode(rc) && attempt == 0 && store.isPersistent()) {
            store.recoverFromDamage("reading '" + key + "'", error);
            continue;
        }
        log("store: cannot read '%s' (%s)", key.c_str(), error.c_str());
        return false;
    }
    return false;
}

// Runs put (or del) for key; on damage found while running, sets the file aside, starts
// afresh with what could be read and tries once more.
void UserDefault::Impl::writeRaw(UserDefault& store, bool remove, const std::string& key,
                                 UserDefault::Type type, const std::string& text) {
    ensureOpen(store, this);
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* s = remove ? del : put;
        if (!s) {
            log("store: cannot save '%s' (no store)", key.c_str());
            return;
        }
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (!remove) {
            sqlite3_bind_int(s, 2, int(type));
            sqlite3_bind_text(s, 3, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        // Autocommit: this one statement is one transaction, synced before step returns.
        int rc = sqlite3_step(s);
        std::string error = rc == SQLITE_DONE ? "" : errorText(rc);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) return;
        if (isDamageCode(rc) && attempt == 0 && store.isPersistent()) {
            store.recoverFromDamage("saving '" + key + "'", error);
            continue;
        }
        log("store: cannot save '%s' (%s)", key.c_str(), error.c_str());
        return;
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Type t;
    std::string text;
    if (!impl_->readRaw(*this, key, t, text)) return defaultValue;
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Type t;
    std::string text;
    long long v;
    if (!impl_->readRaw(*this, key, t, text) || !parseInteger(text, v) || v < INT_MIN || v > INT_MAX)
        return defaultValue;
    return int(v);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    Type t;
    std::string text;
    double v;
    if (!impl_->readRaw(*this, key, t, text) || !parseReal(text, v)) return defaultValue;
    return float(v);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    Type t;
    std::string text;
    double v;
    if (!impl_->readRaw(*this, key, t, text) || !parseReal(text, v)) return defaultValue;
    return v;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Type t;
    std::string text;
    if (!impl_->readRaw(*this, key, t, text)) return defaultValue;
    return text;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    impl_->writeRaw(*this, false, key, Type::Bool, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    impl_->writeRaw(*this, false, key, Type::Integer, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    impl_->writeRaw(*this, false, key, Type::Float, formatReal(double(value), 9));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    impl_->writeRaw(*this, false, key, Type::Double, formatReal(value, 17));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    impl_->writeRaw(*this, false, key, Type::String, value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    impl_->writeRaw(*this, true, key, Type::String, "");
}

std::vector<UserDefault::Entry> UserDefault::allEntries() {
    ensureOpen(*this, impl_);
    std::vector<Entry> out;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt* s = impl_->all;
        if (!s) return out;
        out.clear();
        sqlite3_reset(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            Entry e;
            const unsigned char* k = sqlite3_column_text(s, 0);
            e.key.assign(k ? reinterpret_cast<const char*>(k) : "", size_t(sqlite3_column_bytes(s, 0)));
            e.type = typeFromColumn(sqlite3_column_int(s, 1));
            const unsigned char* v = sqlite3_column_text(s, 2);
            e.text.assign(v ? reinterpret_cast<const char*>(v) : "", size_t(sqlite3_column_bytes(s, 2)));
            out.push_back(std::move(e));
        }
        const std::string error = rc == SQLITE_DONE ? "" : impl_->errorText(rc);
        sqlite3_reset(s);
        if (error.empty()) return out;
        if (isDamageCode(rc) && attempt == 0 && isPersistent()) {
            recoverFromDamage("listing the store", error);
            continue;
        }
        log("store: cannot list the store (%s)", error.c_str());
        return out;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> UserDefault::allValues() {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& e : allEntries()) out.emplace_back(std::move(e.key), std::move(e.text));
    return out;
}

}  // namespace pond
