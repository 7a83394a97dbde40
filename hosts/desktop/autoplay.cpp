/*
 * Plays the bot over many levels and seeds, or plays one recorded run back. For each level, one
 * pass plays all the seeds, writes a JSON report and keeps the best win as a replay file; the
 * summary is then built by reading those reports back from disk. Passing results through files
 * lets the in-process loop and the forked children share the same code, since a child's memory is
 * not visible to its parent. Each process that plays keeps its saves in its own scratch directory,
 * removed when the work ends.
 */
#include "autoplay.h"

#include <rapidjson/document.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "autoplay/AutoplaySession.h"

#ifndef BUBBLE_DEFAULT_ASSETS
#define BUBBLE_DEFAULT_ASSETS "assets"
#endif

namespace host {
namespace {

namespace fs = std::filesystem;
using Autoplay::Replay;
using Autoplay::RunResult;

// The flag decides, not the text: a path given as empty is still used as given.
std::string assetsOf(const Options& o) {
    return o.assetsGiven ? o.assets : std::string(BUBBLE_DEFAULT_ASSETS);
}
std::string reportOf(const Options& o) {
    return o.report.empty() ? std::string("autoplay-report") : o.report;
}
// Proofs follow the report directory unless set apart: with neither option given they land in
// autoplay-report/replays.
std::string proofsOf(const Options& o) {
    return o.proofs.empty() ? reportOf(o) + "/replays" : o.proofs;
}

// On false, `out` is untouched and errno still holds fopen's reason, which runReplay prints.
bool readText(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[8192];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return true;
}

bool writeText(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the expression so the file is closed even after a short write. Its
    // result counts too, because buffered bytes may reach the disk, and fail, only here.
    ok = std::fclose(f) == 0 && ok;
    // Whole files only: a report or a proof is never seen half written.
    return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

// A scratch directory of this process for the runs' save stores.
class ScratchDir {
public:
    ScratchDir() {
        // Memory-backed where there is one: the store makes every write durable, and
        // thousands of runs should not wait on the disk for it.
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string t = std::string(base) + "/bubble-autoplay-XXXXXX";
            // mkdtemp fills in the X's inside the string itself, so `t` is the real directory name
            // afterwards. If one base fails the next is tried; if both fail, `path` stays empty.
            if (mkdtemp(&t[0])) {
                path = t;
                return;
            }
        }
    }
    ~ScratchDir() {
        std::error_code ignored;
        // An empty path means nothing was created, so nothing is removed. The error_code form
        // keeps a failed removal from throwing out of a destructor.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    std::string path;
};

// Takes its own copy because it sorts. With q 0.9, ten values give k = int(9.999999) = 9, the
// ninth smallest; five values give int(5.499999) = 5, the largest. No values give 0.
double percentile(std::vector<int> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least q of the runs at or below it.
    std::size_t k = std::size_t(q * double(v.size()) + 0.999999);
    // The rank is 1-based, so both ends are clamped before k - 1 is used as an index; q = 0 would
    // otherwise give rank 0.
    if (k < 1) k = 1;
    if (k > v.size()) k = v.size();
    return v[k - 1];
}

double median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count averages the middle pair: 3, 5, 8, 10 gives (5 + 8) / 2.0 = 6.5. The 2.0 keeps
    // the half that integer division would drop.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            out += b;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* modeName(int mode) {
    return mode == 0 ? "clear" : mode == 1 ? "hearts" : mode == 4 ? "score" : "other";
}

// All seeds of one level: the level's report and its best win as a proof. False when a
// file could not be written.
bool playLevel(const Options& o, int level, const std::string& dataDir) {
    const std::string proofName = "level" + std::to_string(level) + ".replay";
    const std::string reportName = reportOf(o) + "/level" + std::to_string(level) + ".json";
    {
        // A report or proof left by an earlier run must not pass for this run's when this
        // one fails to write its own.
        std::error_code ignored;
        fs::remove(reportName, ignored);
        fs::remove(proofsOf(o) + "/" + proofName, ignored);
    }
    // Every skill text other than "casual" plays as Strong.
    const Autoplay::Skill skill = o.skill == "casual" ? Autoplay::Skill::Casual : Autoplay::Skill::Strong;
    std::vector<RunResult> runs;
    Replay best;
    bool haveBest = false;
    for (int seed = 1; seed <= o.seeds; ++seed) {
        Autoplay::RunSetup setup;
        setup.assets = assetsOf(o);
        setup.dataDir = dataDir;
        setup.level = level;
        setup.seed = seed;
        for (int i = 0; i < 3; ++i) setup.props[i] = o.props[i];
        Replay replay;
        // The same level, seed and skill give the same bot seed, so a run can be repeated. Level 3
        // with seed 2 gives 3000009 + 2 = 3000011 for Strong and 3000018 for Casual. The large
        // factor keeps the seeds of neighbouring levels from overlapping while a level has fewer
        // than 1000003 of them.
        const uint64_t botSeed =
            uint64_t(level) * 1000003u + uint64_t(seed) + (skill == Autoplay::Skill::Casual ? 7u : 0u);
        runs.push_back(Autoplay::playByBot(setup, skill, botSeed, &replay));
        // This reference holds only until the next push_back, which may move the vector's
        // elements.
        const RunResult& r = runs.back();
        // Fewest shots wins, then the higher score; a full tie keeps the earlier seed. haveBest is
        // tested first because `best` holds no run until the first win.
        if (r.won && (!haveBest || r.shots < best.shots || (r.shots == best.shots && r.score > best.score))) {
            best = std::move(replay);
            haveBest = true;
        }
    }
    // Score, gold, hearts, frames and power-ups are taken over all runs, but shots only over wins,
    // since they feed the shots-to-win figures. A level never won therefore reports 0 for both of
    // those.
    std::vector<int> shots, score, gold, hearts, frames, powerUps;
    int wins = 0, mode = 0;
    for (const RunResult& r : runs) {
        mode = r.gameMode;
        score.push_back(r.score);
        gold.push_back(r.gold);
        hearts.push_back(r.hearts);
        frames.push_back(int(r.frames));
        powerUps.push_back(r.powerUpsGiven);
        if (r.won) {
            ++wins;
            shots.push_back(r.shots);
        }
    }
    if (haveBest) {
        // An error here can be ignored: without the directory the write below fails and reports
        // it.
        std::error_code ignored;
        fs::create_directories(proofsOf(o), ignored);
        if (!writeText(proofsOf(o) + "/" + proofName, Autoplay::formatReplay(best))) {
            std::fprintf(stderr, "bubble: cannot write the proof of level %d into '%s'\n", level,
                         proofsOf(o).c_str());
            return false;
        }
    }
    // Formats one mean and median pair as a JSON object; the empty check avoids dividing by zero.
    auto stat = [](const std::vector<int>& v) {
        char b[96];
        double sum = 0;
        for (int x : v) sum += x;
        std::snprintf(b, sizeof b, "{\"mean\": %.1f, \"median\": %.1f}",
                      v.empty() ? 0.0 : sum / double(v.size()), median(v));
        return std::string(b);
    };
    std::string j = "{\n";
    char b[256];
    std::snprintf(
        b, sizeof b,
        "  \"level\": %d,\n  \"skill\": \"%s\",\n  \"gameMode\": %d,\n  \"mode\": \"%s\",\n  \"seeds\": %d,\n"
        "  \"wins\": %d,\n  \"winRate\": %.4f,\n",
        level, o.skill.c_str(), mode, modeName(mode), o.seeds, wins, double(wins) / double(o.seeds));
    j += b;
    std::snprintf(b, sizeof b, "  \"shotsToWin\": {\"median\": %.1f, \"p90\": %.1f},\n", median(shots),
                  percentile(shots, 0.9));
    j += b;
    j += "  \"score\": " + stat(score) + ",\n  \"gold\": " + stat(gold) + ",\n  \"hearts\": " + stat(hearts) +
         ",\n  \"frames\": " + stat(frames) + ",\n  \"powerUpsGiven\": " + stat(powerUps) + ",\n";
    j += "  \"proof\": " + (haveBest ? jsonString(proofName) : std::string("null")) + ",\n  \"runs\": [\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunResult& r = runs[i];
        std::snprintf(
            b, sizeof b,
            "    {\"seed\": %zu, \"won\": %s, \"shots\": %d, \"score\": %d, \"gold\": %d, \"hearts\": %d, "
            "\"frames\": %ld, \"powerUpsGiven\": %d, \"reason\": ",
            i + 1, r.won ? "true" : "false", r.shots, r.score, r.gold, r.hearts, r.frames, r.powerUpsGiven);
        j += b;
        // The reason is appended to the string rather than printed into the fixed buffer, as its
        // length is not bounded here and it needs escaping. The comma is left off after the last
        // run, because JSON allows no trailing one.
        j += (r.won ? std::string("null") : jsonString(r.reason)) + (i + 1 < runs.size() ? "},\n" : "}\n");
    }
    j += "  ]\n}\n";
    // Written after the proof: when the proof could not be written there is no report either, and
    // readRow then marks the level as failed.
    if (!writeText(reportName, j)) {
        std::fprintf(stderr, "bubble: cannot write the report of level %d into '%s'\n", level,
                     reportOf(o).c_str());
        return false;
    }
    return true;
}

// One level's line in the summary. The numbers count only when `ok` is true; it starts false and
// is set by readRow alone.
struct Row {
    int level = 0, wins = 0, seeds = 0, mode = 0;
    double median = 0, p90 = 0, score = 0, frames = 0;
    bool ok = false;
};

// Reads a level's report back. A file that is absent, is not valid JSON or lacks a field gives a
// row with the level set and `ok` false.
Row readRow(const Options& o, int level) {
    Row row;
    row.level = level;
    std::string text;
    if (!readText(reportOf(o) + "/level" + std::to_string(level) + ".json", text)) return row;
    rapidjson::Document d;
    d.Parse(text.c_str());
    if (d.HasParseError() || !d.IsObject()) return row;
    // Checked member by member: a missing one would stop the program in the JSON reader.
    auto member = [](const rapidjson::Value& v, const char* name) -> const rapidjson::Value* {
        if (!v.IsObject()) return nullptr;
        const auto it = v.FindMember(name);
        return it == v.MemberEnd() ? nullptr : &it->value;
    };
    // The type is checked as well as the presence, because GetInt may only be called on a value
    // that is an int.
    auto integer = [&](const char* name, int& out) {
        const rapidjson::Value* v = member(d, name);
        if (!v || !v->IsInt()) return false;
        out = v->GetInt();
        return true;
    };
    // Reads a number one object deep: ("shotsToWin", "p90") is the p90 member inside shotsToWin.
    auto number = [&](const char* outer, const char* name, double& out) {
        const rapidjson::Value* o1 = member(d, outer);
        const rapidjson::Value* v = o1 ? member(*o1, name) : nullptr;
        if (!v || !v->IsNumber()) return false;
        out = v->GetDouble();
        return true;
    };
    // The chain stops at the first field that fails, so a row that is not ok may be partly filled.
    // The names must match those playLevel writes.
    row.ok = integer("wins", row.wins) && integer("seeds", row.seeds) && integer("gameMode", row.mode) &&
             number("shotsToWin", "median", row.median) && number("shotsToWin", "p90", row.p90) &&
             number("score", "mean", row.score) && number("frames", "mean", row.frames);
    return row;
}

// Builds the Markdown table and the JSON array in one pass, so both list the same rows in the same
// order.
bool writeSummary(const Options& o, const std::vector<Row>& rows) {
    std::string md =
        "| level | mode | won | win rate | shots median | shots p90 | mean score |\n"
        "|---:|---|---:|---:|---:|---:|---:|\n";
    std::string js = "[\n";
    char b[256];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (!r.ok) {
            // Its run failed (see the error before): no numbers rather than made-up ones.
            std::snprintf(b, sizeof b, "| %d | - | failed | - | - | - | - |\n", r.level);
            md += b;
            std::snprintf(b, sizeof b, "  {\"level\": %d, \"failed\": true}%s\n", r.level,
                          i + 1 < rows.size() ? "," : "");
            js += b;
            continue;
        }
        // The table shows a percentage and the JSON a fraction: 7 wins of 20 seeds is "35 %" here
        // and 0.3500 below. Both guard against a row with zero seeds.
        std::snprintf(b, sizeof b, "| %d | %s | %d/%d | %.0f %% | %.1f | %.1f | %.0f |\n", r.level,
                      modeName(r.mode), r.wins, r.seeds, r.seeds ? 100.0 * r.wins / r.seeds : 0.0, r.median,
                      r.p90, r.score);
        md += b;
        std::snprintf(
            b, sizeof b,
            "  {\"level\": %d, \"mode\": \"%s\", \"wins\": %d, \"seeds\": %d, \"winRate\": %.4f, "
            "\"shotsMedian\": %.1f, \"shotsP90\": %.1f, \"scoreMean\": %.1f, \"framesMean\": %.1f}%s\n",
            r.level, modeName(r.mode), r.wins, r.seeds, r.seeds ? double(r.wins) / r.seeds : 0.0, r.median,
            r.p90, r.score, r.frames, i + 1 < rows.size() ? "," : "");
        js += b;
    }
    js += "]\n";
    // The JSON file is written only if the Markdown one succeeded.
    return writeText(reportOf(o) + "/summary.md", md) && writeText(reportOf(o) + "/summary.json", js);
}

void progress(std::size_t done, std::size_t total, const Row& r, double seconds) {
    if (!r.ok) {
        std::fprintf(stderr, "autoplay: %zu/%zu levels, %.0f s; level %d failed\n", done, total, seconds,
                     r.level);
        return;
    }
    std::fprintf(stderr, "autoplay: %zu/%zu levels, %.0f s; level %d won %d/%d\n", done, total, seconds,
                 r.level, r.wins, r.seeds);
}

}  // namespace

// Both branches below fill `rows` in the order of the requested levels. A failed level does not
// stop the others; it turns the status to 1 and shows as failed in the summary.
int runAutoplay(const Options& o) {
    std::error_code ec;
    // A directory that already exists is no error, so a report directory can be reused.
    fs::create_directories(reportOf(o), ec);
    if (ec) {
        std::fprintf(stderr, "bubble: cannot make the report directory '%s': %s\n", reportOf(o).c_str(),
                     ec.message().c_str());
        return 1;
    }
    // The steady clock keeps elapsed times right when the system time is changed during a long
    // run.
    const auto t0 = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const std::vector<int>& levels = o.autoplayLevels;
    int status = 0;
    std::vector<Row> rows;
    if (o.jobs <= 1) {
        ScratchDir scratch;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (!playLevel(o, levels[i], scratch.path)) status = 1;
            rows.push_back(readRow(o, levels[i]));
            progress(i + 1, levels.size(), rows.back(), elapsed());
        }
    } else {
        // One child per level, at most `jobs` at once. The parent has started nothing
        // of the engine, so a plain fork gives each child a clean process.
        std::fflush(nullptr);
        // Maps each live child to its level, since waitpid returns only a process id.
        std::map<pid_t, int> running;
        std::size_t next = 0, done = 0;
        std::map<int, Row> byLevel;
        while (done < levels.size()) {
            // Tops the children up to the limit: with 4 jobs and 10 levels, four start at once and
            // one more follows each time one ends.
            while (next < levels.size() && int(running.size()) < o.jobs) {
                const int level = levels[next++];
                const pid_t pid = fork();
                if (pid == 0) {
                    int rc = 0;
                    {
                        // The inner block ends before _exit, which runs no destructors; without it
                        // the scratch directory would be left behind.
                        ScratchDir scratch;
                        rc = playLevel(o, level, scratch.path) ? 0 : 1;
                    }
                    // _exit does not flush stdio either, so the child's messages are flushed by
                    // hand. Leaving through _exit also keeps the child from running the parent's
                    // exit handlers or going on with this loop.
                    std::fflush(nullptr);
                    _exit(rc);
                }
                if (pid < 0) {
                    std::fprintf(stderr, "bubble: cannot start a process: %s\n", std::strerror(errno));
                    return 1;
                }
                running[pid] = level;
            }
            int ws = 0;
            // Waits for whichever child ends first, so levels may finish in a different order from
            // the one they started in.
            const pid_t pid = waitpid(-1, &ws, 0);
            if (pid < 0) {
                // A signal interrupted the wait; no child was collected, so `done` stays as it is
                // and the loop waits again.
                if (errno == EINTR) continue;
                break;
            }
            auto it = running.find(pid);
            // Only children started by this loop count towards `done`.
            if (it == running.end()) continue;
            const int level = it->second;
            running.erase(it);
            ++done;
            // WIFEXITED is tested first because the exit code means something only after a normal
            // exit. A child killed by a signal thus counts as failed as well.
            if (!WIFEXITED(ws) || WEXITSTATUS(ws) != 0) {
                std::fprintf(stderr, "bubble: the run of level %d failed\n", level);
                status = 1;
            }
            byLevel[level] = readRow(o, level);
            progress(done, levels.size(), byLevel[level], elapsed());
        }
        // Restores the requested order, whatever order the children finished in.
        for (int l : levels) rows.push_back(byLevel[l]);
    }
    // Catches a level whose run reported success but whose report could not be read back.
    for (const Row& r : rows)
        if (!r.ok) status = 1;
    if (!writeSummary(o, rows)) {
        std::fprintf(stderr, "bubble: cannot write the summary into '%s'\n", reportOf(o).c_str());
        return 1;
    }
    // Failed levels are left out of both totals, so the seeds counted here can be fewer than
    // levels times seeds.
    int wins = 0, seeds = 0, levelsWon = 0;
    for (const Row& r : rows) {
        if (!r.ok) continue;
        wins += r.wins;
        seeds += r.seeds;
        levelsWon += r.wins > 0;
    }
    std::fprintf(
        stderr,
        "autoplay: %s bot, %zu levels x %d seeds in %.0f s: %d/%d runs won, %d levels won at least once\n",
        o.skill.c_str(), levels.size(), o.seeds, elapsed(), wins, seeds, levelsWon);
    return status;
}

// Status 3 covers each way a replay can be refused: unreadable, not parsed, or not played back as
// recorded. The file is parsed before a scratch directory is made.
int runReplay(const Options& o) {
    std::string text;
    if (!readText(o.replay, text)) {
        std::fprintf(stderr, "bubble: cannot read the replay '%s': %s\n", o.replay.c_str(),
                     std::strerror(errno));
        return 3;
    }
    Replay replay;
    std::string error;
    if (!Autoplay::parseReplay(text, replay, error)) {
        std::fprintf(stderr, "bubble: refused '%s': %s\n", o.replay.c_str(), error.c_str());
        return 3;
    }
    ScratchDir scratch;
    RunResult r;
    std::string dump;
    const bool ok = Autoplay::playReplay(replay, assetsOf(o), scratch.path, r, dump, error);
    // The dump is printed before the result is checked, so a refused run that produced one still
    // shows it. The flush puts it out ahead of the message on standard error.
    if (!dump.empty()) {
        std::fwrite(dump.data(), 1, dump.size(), stdout);
        std::fflush(stdout);
    }
    if (!ok) {
        std::fprintf(stderr, "bubble: refused '%s': %s\n", o.replay.c_str(), error.c_str());
        return 3;
    }
    std::fprintf(stderr, "replay: level %d, seed %ld: %s with %d points in %d shots, %ld frames\n",
                 replay.level, replay.seed, r.won ? "win" : "lose", r.score, r.shots, r.frames);
    return 0;
}

}  // namespace host
