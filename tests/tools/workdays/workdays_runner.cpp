/*
 * Runs the program in a child process, feeds its standard input and gathers its standard output,
 * standard error and exit code into a ProgramRun. The three public runners all end in one local
 * function, which makes three pipes, forks, redirects the child's streams and serves the pipes
 * from a single poll loop. The child is waited for only after that loop has ended, normally
 * because both outputs were closed. The runners differ in what they hand over: options,
 * descriptors to close, or a file in place of the input pipe.
 */
#include "tests/tools/workdays/workdays_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace trellium::testing {

namespace {

// An empty line in the middle is kept, but a final line end adds none: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Close-on-exec matters most for the write end of the input pipe: a child that held a copy of it
// would never see the end of its own input. dup2 clears the flag on its copies, so the redirected
// streams survive execv.
void makePipe(std::array<int, 2>& fds) {
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
}

}  // namespace

std::vector<std::string> ProgramRun::outLines() const {
    return linesOf(out);
}

std::vector<std::string> ProgramRun::errLines() const {
    return linesOf(err);
}

namespace {

ProgramRun run(const std::vector<std::string>& args, const std::string& input,
               const RunOptions& options, const std::vector<int>& closed) {
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    makePipe(in);
    makePipe(out);
    makePipe(err);

    std::vector<char*> argv;
    std::string program = options.program.empty() ? WORKDAYS_PROGRAM : options.program;
    argv.push_back(program.data());
    // execv takes pointers to writable characters, so the arguments are copied. The copies must
    // not change once argv points into them.
    std::vector<std::string> copies = args;
    for (auto& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        if (!options.stdinPath.empty()) {
            const int fd = ::open(options.stdinPath.c_str(), O_RDONLY);
            ::dup2(fd, STDIN_FILENO);
        }
        if (!options.stdoutPath.empty()) {
            const int fd = ::open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, STDOUT_FILENO);
        }
        ::dup2(err[1], STDERR_FILENO);
        // This follows every redirection, since a later dup2 would open the descriptor again.
        for (const int fd : closed) {
            ::close(fd);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);

    // Standard input is written while the outputs are read, so that neither side waits on a
    // full pipe.
    ProgramRun result;
    std::size_t written = 0;
    int inFd = in[1];
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
    // With nothing to write, the child gets its end of input at once. poll skips an entry whose
    // descriptor is negative, so -1 takes the input out of the loop.
    if (input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    std::array<pollfd, 3> fds{pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0},
                              pollfd{inFd, POLLOUT, 0}};
    ::signal(SIGPIPE, SIG_IGN);
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            // A pipe whose writers are all gone may show POLLHUP without POLLIN; the read then
            // returns 0 and the entry is retired.
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                std::array<char, 65536> buffer{};
                const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
                if (n > 0) {
                    (i == 0 ? result.out : result.err)
                        .append(buffer.data(), static_cast<size_t>(n));
                } else {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                }
            }
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n = ::write(fds[2].fd, input.data() + written, input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            // A full pipe or an interrupted call leaves the rest for the next round. Other
            // failures, such as EPIPE from a child that stopped reading, end the input while its
            // output is still collected.
            const bool wouldBlock = n < 0 && (errno == EAGAIN || errno == EINTR);
            if ((n <= 0 && !wouldBlock) || written == input.size()) {
                ::close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    if (fds[2].fd >= 0) {
        ::close(fds[2].fd);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

ProgramRun runWorkdays(const std::vector<std::string>& args, const std::string& input,
                       const RunOptions& options) {
    return run(args, input, options, {});
}

ProgramRun runWorkdaysClosing(const std::vector<std::string>& args,
                              const std::vector<int>& closed) {
    return run(args, "", {}, closed);
}

ProgramRun runWorkdaysFromFile(const std::vector<std::string>& args, const std::string& input) {
    const std::filesystem::path file = std::filesystem::current_path() / "standard-input.txt";
    // The stream is a temporary, so the file is written out and closed before the program starts.
    std::ofstream(file, std::ios::binary) << input;
    const ProgramRun run =
        runWorkdays(args, "", {.program = "", .stdoutPath = "", .stdinPath = file.string()});
    std::filesystem::remove(file);
    return run;
}

}  // namespace trellium::testing
