#!/usr/bin/env python3
"""Times the plug-in against baselines, one row per case, in one run.

Each row runs the plug-in's command and its baseline in turn (A, B, A, B,
...) and takes the median of the run-by-run time ratios, so that a busy
machine slows both sides of a pair alike. Rows:

  instances         N = 10, 1,000, 10,000   vs curl -s fetching the same list
  instances --json  N = 10,000              vs the same; also the peak memory
                                            against curl's peak + 3 x the body
  instances --long  N = 100                 vs curl fetching the same 101 URLs
                                            over one connection
  SendMetadata                              vs a bare C++ "hello" (bench/hello.cpp)

The fake service serves N demo servers on 127.0.0.1:8080 (it waits its turn
for the port with the tests of other build trees); the plug-in runs with a
demo configuration home and QCLOUD_LOCAL=1, its output going to /dev/null.

    bench/bench.py [--build build] [--runs 21] [--rows NAME ...]

Exit status 0 when every row meets its goal, 1 otherwise.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLOUD_INSTANCE = "7c1e0b2a9f4d4b0e8a6d3c5f1e2d4a6b"
LIST_URL = f"http://127.0.0.1:8080/qcloud/v1/cloud-instances/{CLOUD_INSTANCE}/qvm-instances"
GNU_TIME = "/usr/bin/time"


class Row:
    def __init__(self, name, label, servers, goal, command, baseline, baseline_label, expect, memory=False):
        self.name = name  # for --rows
        self.label = label
        self.servers = servers  # 0: no service needed
        self.goal = goal
        self.command = command  # argv builder: fn(ctx) -> argv
        self.baseline = baseline
        self.baseline_label = baseline_label
        self.expect = expect  # text the command's output must hold (checks the run is the real one)
        self.memory = memory


def rows():
    plugin = lambda *args: (lambda ctx: [ctx.plugin, *args])
    curl_list = lambda ctx: ["curl", "-s", LIST_URL]
    server_name = lambda n: f"demo-server-{n - 1:05d}"
    return [
        Row("list10", "instances", 10, 1.2, plugin("instances"), curl_list, "curl -s", server_name(10)),
        Row("list1000", "instances", 1000, 1.5, plugin("instances"), curl_list, "curl -s", server_name(1000)),
        Row("list10000", "instances", 10000, 2.0, plugin("instances"), curl_list, "curl -s", server_name(10000)),
        Row("json", "instances --json", 10000, 2.0, plugin("instances", "--json"), curl_list, "curl -s",
            server_name(10000), memory=True),
        Row("long", "instances --long", 100, 1.5, plugin("instances", "--long"),
            lambda ctx: ["curl", "-s", *ctx.detail_urls], "curl -s, 101 URLs", server_name(100)),
        Row("metadata", "SendMetadata", 0, 2.0, plugin("SendMetadata"), lambda ctx: [ctx.hello], "C++ hello",
            '{"Name":"quelt-iaas"'),
    ]


class Context:
    def __init__(self, plugin, hello, env, stderr_path):
        self.plugin = plugin
        self.hello = hello
        self.env = env
        self.stderr_path = stderr_path
        self.detail_urls = []


def run_once(argv, env, stderr_path):
    """Wall seconds of one run, output to /dev/null; exits on a failed run."""
    actions = [
        (os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, stderr_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600),
    ]
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, env, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        with open(stderr_path, errors="replace") as f:
            sys.exit(f"{' '.join(argv[:3])} failed with status {code}: {f.read()[:2000]}")
    return elapsed


def check_output(argv, env, expect):
    """One warm-up run whose output must hold the expected text."""
    out = subprocess.run(argv, env=env, capture_output=True, check=False)
    if out.returncode != 0 or expect.encode() not in out.stdout:
        sys.exit(f"{' '.join(argv[:3])} did not answer as expected (status {out.returncode}): "
                 f"{out.stderr.decode(errors='replace')[:2000]}")


def peak_memory(argv, env, runs):
    """Largest peak resident memory (bytes) of a few runs, from GNU time."""
    peaks = []
    for _ in range(runs):
        with tempfile.NamedTemporaryFile("r") as out, open(os.devnull, "wb") as null:
            subprocess.run([GNU_TIME, "-f", "%M", "-o", out.name, *argv], env=env, stdout=null, check=True)
            peaks.append(int(out.read().split()[-1]) * 1024)
    return max(peaks)


def measure(row, ctx, runs):
    ours, base = row.command(ctx), row.baseline(ctx)
    check_output(ours, ctx.env, row.expect)
    run_once(base, ctx.env, ctx.stderr_path)
    ratios, ours_t, base_t = [], [], []
    for _ in range(runs):
        a = run_once(ours, ctx.env, ctx.stderr_path)
        b = run_once(base, ctx.env, ctx.stderr_path)
        ours_t.append(a)
        base_t.append(b)
        ratios.append(a / b)
    result = {
        "ratio": statistics.median(ratios),
        "ours_ms": statistics.median(ours_t) * 1000,
        "base_ms": statistics.median(base_t) * 1000,
    }
    result["met"] = result["ratio"] <= row.goal
    if row.memory:
        if not os.access(GNU_TIME, os.X_OK):
            # A goal that cannot be measured is not met.
            result["met"] = False
            result["no_peak"] = True
            return result
        size = len(subprocess.run(base, env=ctx.env, capture_output=True, check=True).stdout)
        result["peak"] = peak_memory(ours, ctx.env, 3)
        result["budget"] = peak_memory(base, ctx.env, 3) + 3 * size
        result["met"] = result["met"] and result["peak"] <= result["budget"]
    return result


def start_service(build, servers, tmp):
    ready = os.path.join(tmp, f"ready-{servers}")
    service = subprocess.Popen(
        [os.path.join(build, "tools/fake_service/qi-fake-service"), "--port", "8080", "--servers", str(servers),
         "--ready-file", ready, "--take-turns"])
    # The service waits its turn, up to two minutes, while the tests' servers serve the port.
    for _ in range(3000):
        if os.path.exists(ready) and os.path.getsize(ready) > 0:
            return service
        if service.poll() is not None:
            break
        time.sleep(0.05)
    service.kill()
    service.wait()
    sys.exit("the fake service did not start on 127.0.0.1:8080 (is the port taken?)")


def build_hello(tmp):
    cxx = os.environ.get("CXX") or shutil.which("c++") or "g++"
    hello = os.path.join(tmp, "hello")
    subprocess.run([cxx, "-std=c++20", "-O2", "-o", hello, os.path.join(ROOT, "bench/hello.cpp")], check=True)
    return hello


def report(row, r):
    n = f"{row.servers:,}" if row.servers else "-"
    verdict = "met" if r["met"] else "NOT MET"
    print(f"{row.label:<18} {n:>7}  {r['ours_ms']:8.1f} ms  {r['base_ms']:8.1f} ms ({row.baseline_label:<17})"
          f"  {r['ratio']:5.2f}x  goal <= {row.goal:.1f}x  {verdict}")
    if r.get("no_peak"):
        print(f"{'':<18} {'':>7}  peak memory not measured: it needs GNU time ({GNU_TIME}, Debian package time)")
    if "peak" in r:
        print(f"{'':<18} {'':>7}  peak {r['peak'] / 2**20:.1f} MiB, goal <= curl's peak + 3 x body = "
              f"{r['budget'] / 2**20:.1f} MiB")
    sys.stdout.flush()


def main():
    all_rows = rows()
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build directory")
    parser.add_argument("--runs", type=int, default=21, help="pairs of runs per row")
    parser.add_argument("--rows", nargs="+", choices=[r.name for r in all_rows], help="only these rows")
    args = parser.parse_args()
    chosen = [r for r in all_rows if not args.rows or r.name in args.rows]

    with tempfile.TemporaryDirectory() as tmp:
        home = os.path.join(tmp, "home")
        subprocess.run([os.path.join(ROOT, "scripts/demo-home"), home], check=True)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "VIDIZODE_CONFIG_HOME": home, "QCLOUD_LOCAL": "1"}
        ctx = Context(os.path.join(args.build, "quelt-iaas"), build_hello(tmp), env, os.path.join(tmp, "stderr"))
        print(f"median of {args.runs} run-by-run ratios; times are medians of each side")
        print(f"{'command':<18} {'N':>7}  {'ours':>11}  {'baseline':>11}")

        met = True
        by_size = {}
        for row in chosen:
            by_size.setdefault(row.servers, []).append(row)
        for servers, group in by_size.items():
            service = start_service(args.build, servers, tmp) if servers else None
            try:
                if service:
                    listing = subprocess.run(["curl", "-s", LIST_URL], capture_output=True, check=True).stdout
                    ids = [s["qvmInstanceID"] for s in json.loads(listing)["qvmInstances"]]
                    ctx.detail_urls = [LIST_URL] + [f"{LIST_URL}/{i}" for i in ids]
                for row in group:
                    r = measure(row, ctx, args.runs)
                    report(row, r)
                    met = met and r["met"]
            finally:
                if service:
                    service.terminate()
                    service.wait()
        return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
