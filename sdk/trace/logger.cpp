#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "sdk/i18n/translate.h"
#include "platform/ascii/ascii.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"

namespace qi::sdk::trace {
namespace {


// A line logger over a file descriptor: each line in one write, under a lock.
class LoggerImpl : public PrinterCloser {
 public:
  LoggerImpl(int fd, bool owns) : fd_(fd), owns_(owns) {}
  ~LoggerImpl() override { Close(); }

  // Made printable like all output, the trace's own colours kept. Outside
  // text in a line (the HTTP dumps, a server's words in a message) comes
  // already shown as text by its caller, escape sequences and all.
  void Print(std::string_view text) override {
    std::string line = terminal::Printable(text);
    if (line.empty() || line.back() != '\n') line += '\n';
    std::lock_guard<std::mutex> lock(mu_);
    if (fd_ < 0) return;
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
      ssize_t n = ::write(fd_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // write errors are ignored
      p += n;
      left -= static_cast<size_t>(n);
    }
  }

  std::optional<std::string> Close() override {
    std::lock_guard<std::mutex> lock(mu_);
    if (!owns_ || fd_ < 0) return std::nullopt;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
  }

 private:
  std::mutex mu_;
  int fd_;
  bool owns_;
};

struct Global {
  std::mutex mu;
  std::shared_ptr<Printer> printer = std::make_shared<NullLogger>();
};

Global& G() {
  static Global g;
  return g;
}

}  // namespace

std::shared_ptr<PrinterCloser> NewStdLogger() {
  // Standard error stays open for the rest of the process.
  return std::make_shared<LoggerImpl>(STDERR_FILENO, false);
}

std::shared_ptr<PrinterCloser> NewFileLogger(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) return std::make_shared<LoggerImpl>(fd, true);
  std::string reason = std::strerror(errno);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  auto std_logger = NewStdLogger();
  std_logger->Print(i18n::SDKTranslate("An error occurred when creating log file '{{.Path}}':\n{{.Error}}\n\n",
                                       {{"Path", path}, {"Error", "open " + path + ": " + reason}}));
  return std_logger;
}

std::shared_ptr<Printer> NewLogger(std::string_view setting) {
  std::string lower = platform::ascii::Lower(setting);
  if (lower.empty() || lower == "false") return std::make_shared<NullLogger>();
  if (lower == "true") return NewStdLogger();
  return NewFileLogger(std::string(setting));
}

Printer& TraceLogger() {
  Global& g = G();
  std::lock_guard<std::mutex> lock(g.mu);
  return *g.printer;
}

void SetTraceLogger(std::shared_ptr<Printer> printer) {
  Global& g = G();
  std::lock_guard<std::mutex> lock(g.mu);
  // The old printer is kept alive: callers may still hold a reference to it.
  static std::vector<std::shared_ptr<Printer>> retired;
  retired.push_back(std::move(g.printer));
  g.printer = printer ? std::move(printer) : std::make_shared<NullLogger>();
}

}  // namespace qi::sdk::trace
