#include "tools/workdays/batch_runner.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "trellium/library_handle.h"

namespace trellium::workdays {

namespace {

// Input is shared out among the processors only when this much of it is waiting at once; no share
// holds more than kMostBytes, so memory stays bounded whatever the input.
constexpr std::size_t kShareFrom = 128 * 1024;
constexpr std::size_t kMostBytes = 1024 * 1024;
constexpr unsigned kMostWorkers = 8;

ExitStatus answerLine(LineAnswerer& answerer, std::string_view line, std::size_t number,
                      bool tooLong, ConsoleHost& host, std::string& out) {
    host.setLineNumber(number);
    if (tooLong) {
        host.report("the line is too long");
        out.push_back('\n');
        return kUsageError;
    }
    return answerer.answer(line, host, out);
}

// One processor's share of the lines held: its answers and its lines on standard error.
struct Share {
    std::string_view text;      // whole lines, line ends included
    std::size_t firstLine = 0;  // the number of its first line
    std::string answers;
    std::string errors;
    ExitStatus status = kRan;
};

void answerShare(Share& share, Library& snapshot, const AnswererMaker& makeAnswerer) {
    ConsoleHost collecting(&share.errors);
    const std::unique_ptr<Library> lib = snapshot.copyFor(collecting);
    const std::unique_ptr<LineAnswerer> answerer = makeAnswerer(*lib);
    std::size_t number = share.firstLine;
    for (std::string_view rest = share.text; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        const bool tooLong = LineReader::finishLine(line);
        share.status = worse(
            share.status, answerLine(*answerer, line, number, tooLong, collecting, share.answers));
    }
}

// Answers whole lines, shared out among the workers at line ends, and writes the answers and
// the lines on standard error in input order.
ExitStatus answerShared(std::string_view text, std::size_t firstLine, unsigned workers,
                        Library& snapshot, const AnswererMaker& makeAnswerer, ConsoleHost& host,
                        Output& out) {
    std::vector<Share> shares;
    const std::size_t each = text.size() / workers + 1;
    std::size_t line = firstLine;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + each);
        end = text.find('\n', end - 1) + 1;  // every share ends with a line end
        Share share;
        share.text = text.substr(at, end - at);
        share.firstLine = line;
        line += static_cast<std::size_t>(std::count(share.text.begin(), share.text.end(), '\n'));
        shares.push_back(std::move(share));
        at = end;
    }
    std::vector<std::thread> threads;
    for (Share& share : shares) {
        threads.emplace_back(
            [&share, &snapshot, &makeAnswerer] { answerShare(share, snapshot, makeAnswerer); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    ExitStatus status = kRan;
    for (const Share& share : shares) {
        out.append(share.answers);
        host.passOn(share.errors);
        status = worse(status, share.status);
    }
    return status;
}

}  // namespace

ExitStatus runBatch(int in, ConsoleHost& host, Output& out, Library& snapshot,
                    const AnswererMaker& makeAnswerer) {
    const std::unique_ptr<LineAnswerer> answerer = makeAnswerer(snapshot);
    // A snapshot of a table that could not be read shows its box once, at the first line that
    // needs it: those lines are answered in order by one processor.
    const unsigned workers =
        snapshot.tableRead()
            ? std::min(std::max(std::thread::hardware_concurrency(), 1u), kMostWorkers)
            : 1;
    ExitStatus status = kRan;
    LineReader lines(in, out);
    std::string_view line;
    std::string answer;
    while (!out.failed()) {
        if (workers > 1 && lines.holdWaiting(kShareFrom, kMostBytes)) {
            const std::size_t firstLine = lines.number() + 1;
            std::size_t count = 0;
            const std::string_view text = lines.takeLines(count);
            status = worse(
                status, answerShared(text, firstLine, workers, snapshot, makeAnswerer, host, out));
            continue;
        }
        if (!lines.next(line)) {
            break;
        }
        answer.clear();
        status = worse(status,
                       answerLine(*answerer, line, lines.number(), lines.tooLong(), host, answer));
        out.append(answer);
    }
    host.setLineNumber(0);
    if (lines.readError() != 0) {
        return readFailure(host, lines.readError());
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

}  // namespace trellium::workdays
