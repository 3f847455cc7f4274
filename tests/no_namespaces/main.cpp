// Runs a command where no namespace can be made, as in a container under a
// default seccomp profile or on a kernel without unprivileged user
// namespaces, to try the tests and the demo there:
//   qi-no-namespaces COMMAND [ARGS...]
// A seccomp filter, kept by the command and everything it starts, refuses
// unshare, setns and clone with any namespace flag (EPERM), and clone3 as a
// kernel without it would (ENOSYS: the C library then falls back to clone,
// whose flags the filter can see). Every other system call is allowed; one of
// another architecture ends the process. Linux on x86-64 or AArch64; no
// rights needed. Exit status 125 when the filter cannot be set.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;  // system calls this filter does not know
#endif
#ifndef SYS_clone3
#define SYS_clone3 435  // the same on every architecture; C library headers before it lack it
#endif

// Every namespace flag clone takes (CLONE_NEWTIME shares its bit with the
// exit signal there and is made by unshare alone).
constexpr unsigned kNamespaces = CLONE_NEWNS | CLONE_NEWCGROUP | CLONE_NEWUTS | CLONE_NEWIPC | CLONE_NEWUSER |
                                 CLONE_NEWPID | CLONE_NEWNET;

constexpr sock_filter Statement(unsigned short code, unsigned k) { return {code, 0, 0, k}; }
constexpr sock_filter Jump(unsigned short code, unsigned k, unsigned char yes, unsigned char no) {
  return {code, yes, no, k};
}

constexpr unsigned kAllow = SECCOMP_RET_ALLOW;
constexpr unsigned kRefuse = SECCOMP_RET_ERRNO | EPERM;
constexpr unsigned kUnknown = SECCOMP_RET_ERRNO | ENOSYS;

// The low word of clone's first argument holds its flags.
constexpr unsigned kFlags = offsetof(seccomp_data, args[0]) + (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4);

const sock_filter kFilter[] = {
    Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
    Statement(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_unshare, 0, 1),
    Statement(BPF_RET | BPF_K, kRefuse),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_setns, 0, 1),
    Statement(BPF_RET | BPF_K, kRefuse),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 0, 1),
    Statement(BPF_RET | BPF_K, kUnknown),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 0, 3),
    Statement(BPF_LD | BPF_W | BPF_ABS, kFlags),
    Jump(BPF_JMP | BPF_JSET | BPF_K, kNamespaces, 0, 1),
    Statement(BPF_RET | BPF_K, kRefuse),
    Statement(BPF_RET | BPF_K, kAllow),
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }
  if (kArch == 0) {
    std::fprintf(stderr, "qi-no-namespaces: cannot set the filter: it knows the system calls of x86-64 and "
                         "AArch64 only\n");
    return 125;
  }
  sock_fprog program{static_cast<unsigned short>(std::size(kFilter)), const_cast<sock_filter*>(kFilter)};
  // Without new rights for the command (no set-user-id), any user may set a filter.
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    std::fprintf(stderr, "qi-no-namespaces: cannot set the filter: %s\n", std::strerror(errno));
    return 125;
  }
  ::execvp(argv[1], argv + 1);
  std::fprintf(stderr, "qi-no-namespaces: cannot run %s: %s\n", argv[1], std::strerror(errno));
  return 127;
}
