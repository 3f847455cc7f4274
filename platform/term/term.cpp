/*
 * Console helpers: terminal detection, colour wrapping, column counting, blocking streams over
 * file descriptors or a string, and echo-free password input. DisplayWidth counts printable ASCII
 * in runs through ascii::words::PrintablePrefix and hands only the other bytes to utf8proc, one
 * code point at a time. Stdout, Stderr and Stdin each return one function-local stream that is
 * built on first call and shared by every caller. ReadPassword puts the saved terminal settings
 * into file-scope globals before installing its SIGINT and SIGTERM handler, so that the handler
 * can restore them.
 */
#include "platform/term/term.h"

#include <utf8proc.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

#include "platform/ascii/words.h"

namespace qi::platform::term {

bool IsTerminal(int fd) { return isatty(fd) == 1; }

std::string Colorize(std::string_view text, std::string_view codes) {
  std::string out;
  // The extra 7 bytes are the fixed parts: 2 for ESC "[", 1 for "m" and 4 for ESC "[0m".
  out.reserve(text.size() + codes.size() + 7);
  out += "\x1b[";
  out += codes;
  out += 'm';
  out += text;
  out += "\x1b[0m";
  return out;
}

size_t DisplayWidth(std::string_view text) {
  size_t width = 0;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  // For "ab日", the run covers "ab" (2 columns), then utf8proc reads the 3-byte ideograph as 2
  // columns, which gives 4.
  while (left > 0) {
    // Printable ASCII: a column each.
    const size_t run = ascii::words::PrintablePrefix(
        std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(left)));
    width += run;
    p += run;
    left -= static_cast<utf8proc_ssize_t>(run);
    if (left == 0) break;
    if (*p < 0x80) {  // the other ASCII: control characters and DEL take no column
      ++p;
      --left;
      continue;
    }
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) {  // not valid UTF-8: one column for the byte
      width += 1;
      p += 1;
      left -= 1;
      continue;
    }
    // utf8proc_charwidth gives 0 for a combining mark, so "e" followed by U+0301 measures 1.
    width += static_cast<size_t>(utf8proc_charwidth(cp));
    p += n;
    left -= n;
  }
  return width;
}

bool FdWriter::Write(std::string_view data) {
  // write may accept only part of the data, so the loop advances past what was written and retries
  // after EINTR. Any other error returns false, and the data already sent stays written.
  while (!data.empty()) {
    ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

Reader::Result FdReader::Read(char* buffer, size_t size) {
  Result r;
  for (;;) {
    ssize_t n = ::read(fd_, buffer, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = std::strerror(errno);
      return r;
    }
    r.n = static_cast<size_t>(n);
    // A zero-byte read with size 0 says nothing about the input, so eof is set only when bytes
    // were asked for.
    r.eof = n == 0 && size > 0;
    return r;
  }
}

Reader::Result StringReader::Read(char* buffer, size_t size) {
  Result r;
  // pos_ never passes text_.size(), so this subtraction cannot wrap; once everything is consumed n
  // is 0 and eof follows.
  size_t n = std::min(size, text_.size() - pos_);
  std::memcpy(buffer, text_.data() + pos_, n);
  pos_ += n;
  r.n = n;
  r.eof = n == 0 && size > 0;
  return r;
}

Writer& Stdout() {
  static FdWriter w(STDOUT_FILENO);
  return w;
}

Writer& Stderr() {
  static FdWriter w(STDERR_FILENO);
  return w;
}

Reader& Stdin() {
  static FdReader r(STDIN_FILENO);
  return r;
}

namespace {

// What the signal handler needs to put the terminal back; written before the
// handler is installed and only read by it.
int g_password_fd = -1;
struct termios g_saved_termios;

// _exit skips atexit handlers and stdio flushing, which must not run inside a signal handler; the
// exit status is 2.
void RestoreAndExit(int) {
  tcsetattr(g_password_fd, TCSANOW, &g_saved_termios);
  _exit(2);
}

constexpr int kWatchedSignals[] = {SIGINT, SIGTERM};

}  // namespace

bool ReadPassword(int fd, std::string* line, std::string* error) {
  line->clear();
  struct termios saved;
  if (tcgetattr(fd, &saved) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  // Set before the handlers are installed, so the handler never sees an unset descriptor.
  g_password_fd = fd;
  g_saved_termios = saved;

  struct sigaction action {};
  action.sa_handler = RestoreAndExit;
  sigemptyset(&action.sa_mask);
  struct sigaction previous[std::size(kWatchedSignals)];
  for (size_t i = 0; i < std::size(kWatchedSignals); ++i) {
    sigaction(kWatchedSignals[i], &action, &previous[i]);
  }

  // Echo goes off, but canonical mode stays on so the kernel still does line editing and ^D ends
  // the input. ISIG keeps ^C raising SIGINT for the handler, and ICRNL turns Return into a line
  // feed.
  struct termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  quiet.c_lflag |= ICANON | ISIG;
  quiet.c_iflag |= ICRNL;
  bool ok = true;
  // On failure the read loop is skipped, but the settings and handlers below are still put back.
  if (tcsetattr(fd, TCSANOW, &quiet) != 0) {
    *error = std::strerror(errno);
    ok = false;
  }

  while (ok) {
    char c;
    ssize_t n = ::read(fd, &c, 1);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = std::strerror(errno);
      ok = false;
      break;
    }
    if (n == 0) {  // end of input: a line without its line feed still counts
      if (line->empty()) {
        *error = "EOF";
        ok = false;
      }
      break;
    }
    if (c == '\n') break;
    // A stray carriage return is dropped, so a CR LF ending gives the same line as LF alone.
    if (c == '\r') continue;
    line->push_back(c);
  }

  // This runs on every path, success or failure, and comes before the old handlers return, so an
  // interrupt in between still restores the terminal.
  tcsetattr(fd, TCSANOW, &saved);
  for (size_t i = 0; i < std::size(kWatchedSignals); ++i) {
    sigaction(kWatchedSignals[i], &previous[i], nullptr);
  }
  return ok;
}

}  // namespace qi::platform::term
