#ifndef TRELLIMOND_TESTS_SUPPORT_VIRTUAL_SERVER_PROCESS_H_
#define TRELLIMOND_TESTS_SUPPORT_VIRTUAL_SERVER_PROCESS_H_

// The virtual test server as a child process: started on port 0 with the
// options a test gives, its port read from the first line it prints, and
// stopped by a signal with its exit status collected. Every wait has a
// deadline; a child still running when the object goes is killed. A test
// may also limit the child's open files, read the lines it logs on its
// standard error and read the processor time it has used.
//
// The executable's path comes from the build (TRELLIMOND_VIRTUAL_SERVER_PATH)
// unless the environment variable TRELLIMOND_VIRTUAL_SERVER names another.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// How the child is started beyond its options.
struct VirtualServerSetup {
  rlim_t openFiles = 0;        // its limit of open files (RLIMIT_NOFILE); 0: the test's
  bool captureErrors = false;  // its standard error is read through errorLine()
};

class VirtualServerProcess {
 public:
  static constexpr std::chrono::seconds kStartWait{30};  // sanitizer builds start slowly
  static constexpr std::chrono::seconds kStopWait{30};

  // Starts the server with `options` and "--port 0". Throws
  // std::runtime_error when it cannot be started or prints no port in time.
  explicit VirtualServerProcess(const std::vector<std::string>& options = {},
                                const VirtualServerSetup& setup = VirtualServerSetup()) {
    int out[2];
    int err[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (setup.captureErrors && pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const rlimit files{setup.openFiles, setup.openFiles};
    std::vector<std::string> words{executable()};
    words.insert(words.end(), options.begin(), options.end());
    words.insert(words.end(), {"--port", "0"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // fork rather than posix_spawn so that the child can ask to be killed
    // with its parent: a test that crashes or is killed by a time-out
    // leaves no server behind holding the test's output open. Between fork
    // and exec only async-signal-safe calls run.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      dup2(out[1], STDOUT_FILENO);
      if (err[1] >= 0) dup2(err[1], STDERR_FILENO);
      if (files.rlim_cur > 0 && setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    output_ = out[0];
    if (err[1] >= 0) close(err[1]);
    errors_ = err[0];
    if (pid_ < 0) {
      pid_ = -1;
      throw std::runtime_error("cannot start " + words[0]);
    }
    const std::optional<std::string> line = readLine(output_, kStartWait);
    if (!line) throw std::runtime_error("the server printed no first line within the start time");
    first_line_ = *line;
    const std::string prefix = "listening on 127.0.0.1:";
    if (first_line_.rfind(prefix, 0) != 0) throw std::runtime_error("unexpected first line: '" + first_line_ + "'");
    port_ = static_cast<uint16_t>(std::stoi(first_line_.substr(prefix.size())));
  }

  ~VirtualServerProcess() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
    if (errors_ >= 0) close(errors_);
  }
  VirtualServerProcess(const VirtualServerProcess&) = delete;
  VirtualServerProcess& operator=(const VirtualServerProcess&) = delete;

  static std::string executable() {
    const char* path = std::getenv("TRELLIMOND_VIRTUAL_SERVER");
    if (path != nullptr && *path != '\0') return path;
    return TRELLIMOND_VIRTUAL_SERVER_PATH;
  }

  uint16_t port() const { return port_; }
  const std::string& firstLine() const { return first_line_; }

  // Sends `signal` and waits for the process to end. Returns its exit code,
  // or -1 when it was killed by a signal, or nothing when it was still
  // running at the deadline.
  std::optional<int> stop(int signal = SIGTERM, std::chrono::milliseconds wait = kStopWait) {
    if (!status_) kill(pid_, signal);
    return waitForExit(wait);
  }

  // Waits for the process to end by itself (see stop()).
  std::optional<int> waitForExit(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!status_) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      } else if (std::chrono::steady_clock::now() >= deadline) {
        return std::nullopt;
      } else {
        // Nothing announces a child's end but SIGCHLD; poll it briefly.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    return status_;
  }

  bool running() {
    if (status_) return false;
    return !waitForExit(std::chrono::milliseconds(0));
  }

  // The next line the child writes on its standard error, or nothing when
  // none is complete within `wait`. REQUIRES: setup.captureErrors.
  std::optional<std::string> errorLine(std::chrono::milliseconds wait) {
    if (errors_ < 0) throw std::logic_error("the standard error is not captured");
    return readLine(errors_, wait);
  }

  // The processor time the child has used so far, user and system, at the
  // kernel's tick resolution.
  std::chrono::milliseconds cpuTime() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name, which ends at the last ')'; utime
    // and stime are the 12th and 13th of them.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 11; ++i) fields >> field;
    unsigned long long user = 0, system = 0;
    if (!(fields >> user >> system)) throw std::runtime_error("cannot read /proc/PID/stat");
    const long ticks = sysconf(_SC_CLK_TCK);
    return std::chrono::milliseconds((user + system) * 1000 / static_cast<unsigned long long>(ticks));
  }

 private:
  // The next line on `fd` within `wait`, or nothing. The server writes each
  // line at once, so none is cut by the deadline.
  std::optional<std::string> readLine(int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::string line;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd readable{fd, POLLIN, 0};
      if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char c = 0;
      if (read(fd, &c, 1) != 1) return std::nullopt;
      if (c == '\n') return line;
      line += c;
    }
  }

  pid_t pid_ = -1;
  int output_ = -1;
  int errors_ = -1;
  std::string first_line_;
  uint16_t port_ = 0;
  std::optional<int> status_;
};

}  // namespace testing_support

#endif  // TRELLIMOND_TESTS_SUPPORT_VIRTUAL_SERVER_PROCESS_H_
