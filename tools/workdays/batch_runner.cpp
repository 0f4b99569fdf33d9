#include "batch_runner.h"

#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "text_file.h"
#include "trellium/library_handle.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

namespace {

// The lines of a read are handed over in pieces. While every processor is busy, the lines that
// come join the last piece not yet taken, up to a piece's size too, so that lines arriving a few
// at a time are not answered a few at a time. An answer may be fifty times the size of its line
// (calc --json) or a fifth of it (diff), and a message on standard error more: a piece holds about
// as many lines as give kAnswerBytes of answers and messages, as the last piece answered gave, and
// its size stays within these bounds.
constexpr std::size_t kAnswerBytes = 256 * 1024;
constexpr std::size_t kLeastPieceBytes = 4 * 1024;
constexpr std::size_t kFirstPieceBytes = 16 * 1024;
constexpr std::size_t kMostPieceBytes = 64 * 1024;
// The pieces read and not yet written, for each processor: enough to keep them all busy, few
// enough that memory stays bounded whatever the input.
constexpr std::size_t kPiecesPerWorker = 2;

// --jobs; 0 for as many processors as the process may use.
unsigned batchJobs = 0;

// One processor answers every line: the lines of each read before the next read, their answers
// put straight into what the output collects, and written out before a read that waits.
ExitStatus answerAlone(LineReader& input, LineAnswerer& answerer, ConsoleHost& host, Output& out) {
    ExitStatus status = kRan;
    std::size_t number = 0;
    while (!input.ended() && !out.failed()) {
        if (!input.inputWaiting()) {
            out.flush();
        }
        input.read();
        status = worse(status, answerer.answerLines(input.lines(), number, host, out.collected()));
        input.takeLines();
        out.flushIfFull();
    }
    return status;
}

// Pieces of whole lines answered by worker threads, each from its own copy of the snapshot, and
// written in input order by the thread that reads them. A piece is handed over as soon as it is
// read, so a line that comes alone is answered at once; workers are started only while every one
// already there is busy, up to the number allowed.
class SharedAnswering {
  public:
    SharedAnswering(unsigned workers, Library& snapshot, const AnswererMaker& makeAnswerer)
        : mostWorkers_(workers),
          snapshot_(snapshot),
          makeAnswerer_(makeAnswerer),
          wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~SharedAnswering();
    SharedAnswering(const SharedAnswering&) = delete;
    SharedAnswering& operator=(const SharedAnswering&) = delete;

    // Whether the workers can tell the reading thread that a piece is answered.
    bool usable() const { return wake_ >= 0; }
    // Answers every line of the input; the worst status of the lines.
    ExitStatus run(LineReader& input, ConsoleHost& host, Output& out);

  private:
    struct Piece {
        std::string text;              // whole lines, line ends included
        std::size_t numberBefore = 0;  // the number of the line before its first
        std::string answers;
        std::string errors;
        ExitStatus status = kRan;
        bool done = false;
    };
    // A worker's own copy of the snapshot, its answerer and its lines for standard error.
    struct Worker {
        std::string errors;
        ConsoleHost host{&errors};
        std::unique_ptr<Library> lib;
        std::unique_ptr<LineAnswerer> answerer;
        std::thread thread;
    };

    // Hands the lines over, starting a worker where none is free.
    void add(std::string_view lines, std::size_t numberBefore);
    void work(Worker& worker);
    // Moves the pieces answered at the front, in order, to `done`; how many are left.
    std::size_t takeDone(std::vector<std::unique_ptr<Piece>>& done);

    const unsigned mostWorkers_;
    Library& snapshot_;
    const AnswererMaker& makeAnswerer_;
    const int wake_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    // Every piece read and not yet written, in input order; those not yet taken by a worker are
    // also in waiting_.
    std::deque<std::unique_ptr<Piece>> pieces_;
    std::deque<Piece*> waiting_;
    unsigned idle_ = 0;
    bool stopping_ = false;
    // The size of the pieces cut now; only the reading thread uses it.
    std::size_t pieceBytes_ = kFirstPieceBytes;
    std::vector<std::unique_ptr<Worker>> workers_;
};

SharedAnswering::~SharedAnswering() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_all();
    for (const auto& worker : workers_) {
        worker->thread.join();
    }
    if (wake_ >= 0) {
        ::close(wake_);
    }
}

void SharedAnswering::add(std::string_view lines, std::size_t numberBefore) {
    std::unique_lock lock(mutex_);
    if (!waiting_.empty() && waiting_.back()->text.size() < pieceBytes_) {
        // The last piece read, not yet taken: the lines follow on from its own.
        waiting_.back()->text.append(lines);
        return;
    }
    auto piece = std::make_unique<Piece>();
    piece->text.assign(lines);
    piece->numberBefore = numberBefore;
    waiting_.push_back(piece.get());
    pieces_.push_back(std::move(piece));
    const bool start = idle_ == 0 && workers_.size() < mostWorkers_;
    lock.unlock();
    if (!start) {
        wanted_.notify_one();
        return;
    }
    // The snapshot is copied here, by the one thread that uses it.
    auto worker = std::make_unique<Worker>();
    worker->lib = snapshot_.copyFor(worker->host);
    worker->answerer = makeAnswerer_(*worker->lib);
    Worker& started = *worker;
    workers_.push_back(std::move(worker));
    started.thread = std::thread([this, &started] { work(started); });
}

void SharedAnswering::work(Worker& worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wanted_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        --idle_;
        if (stopping_) {
            return;
        }
        Piece& piece = *waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        std::size_t number = piece.numberBefore;
        piece.status = worker.answerer->answerLines(piece.text, number, worker.host, piece.answers);
        piece.errors.swap(worker.errors);
        lock.lock();
        piece.done = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t told = ::write(wake_, &one, sizeof one);
    }
}

std::size_t SharedAnswering::takeDone(std::vector<std::unique_ptr<Piece>>& done) {
    const std::lock_guard lock(mutex_);
    while (!pieces_.empty() && pieces_.front()->done) {
        done.push_back(std::move(pieces_.front()));
        pieces_.pop_front();
    }
    return pieces_.size();
}

ExitStatus SharedAnswering::run(LineReader& input, ConsoleHost& host, Output& out) {
    const std::size_t mostPieces = kPiecesPerWorker * mostWorkers_;
    ExitStatus status = kRan;
    std::size_t number = 0;  // of the last line read
    std::vector<std::unique_ptr<Piece>> done;
    for (;;) {
        const std::size_t unwritten = takeDone(done);
        for (const auto& piece : done) {
            const std::size_t given = piece->answers.size() + piece->errors.size();
            pieceBytes_ =
                std::clamp(piece->text.size() * kAnswerBytes / std::max<std::size_t>(given, 1),
                           kLeastPieceBytes, kMostPieceBytes);
            out.append(piece->answers);
            host.passOn(piece->errors);
            status = worse(status, piece->status);
        }
        done.clear();
        if (out.failed() || (input.ended() && unwritten == 0)) {
            return status;
        }
        const bool mayRead = !input.ended() && unwritten < mostPieces;
        if (mayRead && input.inputWaiting()) {
            input.read();
            for (std::string_view rest = input.lines(); !rest.empty();) {
                // Every piece ends at a line end; a line longer than a piece is a piece.
                const std::size_t end =
                    rest.size() <= pieceBytes_ ? rest.size() : rest.find('\n', pieceBytes_ - 1) + 1;
                const std::string_view lines = rest.substr(0, end);
                add(lines, number);
                number += static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
                rest.remove_prefix(end);
            }
            input.takeLines();
            continue;
        }
        // Nothing to do but wait for input or an answer: what is answered goes out first.
        out.flush();
        pollfd ready[] = {{mayRead ? input.fd() : -1, POLLIN, 0}, {wake_, POLLIN, 0}};
        while (::poll(ready, std::size(ready), -1) < 0 && errno == EINTR) {
        }
        if (ready[1].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t heard = ::read(wake_, &count, sizeof count);
        }
    }
}

// The processors a batch answers with.
unsigned batchWorkers() {
    return batchJobs != 0 ? batchJobs : std::min(usableProcessors(), kDefaultMostJobs);
}

// The text of a file of the kernel's; empty where there is none to read.
std::string fileText(const std::string& path) {
    std::string why;
    return readTextFile(path, why).value_or(std::string());
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        if (end > 0) {
            words.push_back(text.substr(0, end));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return words;
}

}  // namespace

ExitStatus LineAnswerer::answerLines(std::string_view text, std::size_t& number, ConsoleHost& host,
                                     std::string& out) {
    return forEachLine(text, number, host, [&](std::string_view line, bool tooLong) {
        if (tooLong) {
            host.report(kLineTooLong);
            out.push_back('\n');
            return kUsageError;
        }
        return answer(line, host, out);
    });
}

void setBatchJobs(unsigned jobs) {
    batchJobs = jobs;
}

ExitStatus runBatch(int in, ConsoleHost& host, Output& out, Library& snapshot,
                    const AnswererMaker& makeAnswerer) {
    // A snapshot of a table that could not be read shows its box once, at the first line that
    // needs it: those lines are answered in order by one processor.
    const unsigned workers = snapshot.tableRead() ? batchWorkers() : 1;
    LineReader input(in);
    ExitStatus status = kRan;
    std::optional<SharedAnswering> shared;
    if (workers > 1) {
        shared.emplace(workers, snapshot, makeAnswerer);
    }
    if (shared && shared->usable()) {
        status = shared->run(input, host, out);
    } else {
        const std::unique_ptr<LineAnswerer> answerer = makeAnswerer(snapshot);
        status = answerAlone(input, *answerer, host, out);
    }
    shared.reset();
    host.setLineNumber(0);
    if (input.readError() != 0) {
        return readFailure(host, input.readError());
    }
    return status;
}

ExitStatus runLibraryBatch(int in, ConsoleHost& host, Output& out,
                           const AnswererMaker& makeAnswerer) {
    LibraryHandle TrelliumLib;
    if (!openLibrary(TrelliumLib, host)) {
        return kFailed;
    }
    const std::unique_ptr<Library> snapshot = TrelliumLib->takeWholeSnapshot();
    return runBatch(in, host, out, *snapshot, makeAnswerer);
}

unsigned usableProcessors() {
    unsigned count = std::max(std::thread::hardware_concurrency(), 1u);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        count = static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    for (const std::string& folder :
         quotaFolders(fileText("/proc/self/mountinfo"), fileText("/proc/self/cgroup"))) {
        if (const auto granted = processorsOfQuota(fileText(folder + "/cpu.max"))) {
            count = std::min(count, *granted);
        }
    }
    return std::max(count, 1u);
}

std::optional<unsigned> processorsOfQuota(std::string_view cpuMax) {
    const std::vector<std::string_view> words = wordsOf(cpuMax.substr(0, cpuMax.find('\n')));
    std::int64_t quota = 0;
    std::int64_t period = 0;
    const auto number = [](std::string_view word, std::int64_t& value) {
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        return ec == std::errc{} && end == word.data() + word.size() && value > 0;
    };
    if (words.size() != 2 || !number(words[0], quota) || !number(words[1], period)) {
        return std::nullopt;
    }
    const std::int64_t processors = quota / period + (quota % period != 0 ? 1 : 0);
    return static_cast<unsigned>(std::min<std::int64_t>(processors, kMostJobs));
}

std::vector<std::string> quotaFolders(std::string_view mountInfo, std::string_view cgroups) {
    // The v2 line of /proc/self/cgroup is "0::PATH", PATH from the root of the hierarchy as this
    // process sees it.
    std::string_view group;
    for (const std::string_view line : text::linesOf(cgroups)) {
        if (line.starts_with("0::/")) {
            group = line.substr(3);
        }
    }
    if (group.empty()) {
        return {};
    }
    // A mountinfo line: ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [FIELDS...] - TYPE ...;
    // ROOT is the folder of the hierarchy that is mounted at MOUNT-POINT.
    for (const std::string_view line : text::linesOf(mountInfo)) {
        const std::size_t dash = line.find(" - ");
        if (dash == std::string_view::npos) {
            continue;
        }
        const std::vector<std::string_view> type = wordsOf(line.substr(dash + 3));
        const std::vector<std::string_view> fields = wordsOf(line.substr(0, dash));
        if (type.empty() || type.front() != "cgroup2" || fields.size() < 5) {
            continue;
        }
        const std::string_view root = fields[3] == "/" ? std::string_view() : fields[3];
        if (!group.starts_with(root) || (group.size() > root.size() && group[root.size()] != '/')) {
            continue;  // the group lies outside what is mounted here
        }
        std::string_view below = group.substr(root.size());
        while (below.ends_with('/')) {
            below.remove_suffix(1);
        }
        const std::string mountPoint(fields[4]);
        std::vector<std::string> folders;
        for (;;) {
            folders.push_back(mountPoint + std::string(below));
            if (below.empty()) {
                return folders;
            }
            below = below.substr(0, below.rfind('/'));
        }
    }
    return {};
}

}  // namespace trellium::workdays
