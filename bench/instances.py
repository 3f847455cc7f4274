#!/usr/bin/env python3
"""Times `instances` over a large listing against curl fetching the same list.

Starts the fake service with N demo servers on 127.0.0.1:8080, writes a demo
configuration home, then runs `curl` and the plug-in's `instances` (output to
/dev/null) several times each, and prints the median wall time and the peak
memory (maximum resident set size) of both, the time ratio and the memory
budget: curl's own peak plus three times the body.

    bench/instances.py [--servers 10000] [--runs 5] [--build build] [--long N]

--long N also times `instances --long` over N servers (N+1 requests).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLOUD_INSTANCE = "7c1e0b2a9f4d4b0e8a6d3c5f1e2d4a6b"
LIST_URL = f"http://127.0.0.1:8080/qcloud/v1/cloud-instances/{CLOUD_INSTANCE}/qvm-instances"


TIME = "/usr/bin/time"  # GNU time: the peak memory of the command alone


def measure(argv, env=None):
    """Wall seconds and peak resident memory (bytes) of one run."""
    with tempfile.NamedTemporaryFile("r") as peak, open(os.devnull, "wb") as null:
        wrapped = [TIME, "-f", "%M", "-o", peak.name] + argv if os.access(TIME, os.X_OK) else argv
        start = time.perf_counter()
        proc = subprocess.Popen(wrapped, stdout=null, stderr=subprocess.PIPE, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        err = proc.stderr.read().decode(errors="replace")
        proc.stderr.close()
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            sys.exit(f"{argv[0]} failed with status {code}: {err}")
        # Without GNU time, the child's figure also counts this process's
        # memory at the moment the child started.
        kib = int(peak.read().split()[-1]) if wrapped is not argv else usage.ru_maxrss
    return elapsed, kib * 1024


def series(label, argv, runs, env=None):
    measure(argv, env)  # warm-up: page cache, the service's first answer
    results = [measure(argv, env) for _ in range(runs)]
    t = statistics.median(r[0] for r in results)
    m = max(r[1] for r in results)
    print(f"{label:<28} median {t * 1000:8.1f} ms   peak memory {m / 2**20:7.1f} MiB")
    return t, m


def start_service(build, servers, tmp):
    ready = os.path.join(tmp, f"ready-{servers}")
    service = subprocess.Popen(
        [os.path.join(build, "tools/fake_service/qi-fake-service"), "--port", "8080", "--servers", str(servers),
         "--ready-file", ready])
    for _ in range(600):
        if os.path.exists(ready) and os.path.getsize(ready) > 0:
            return service
        if service.poll() is not None:
            break
        time.sleep(0.05)
    service.kill()
    sys.exit("the fake service did not start on 127.0.0.1:8080 (is the port taken?)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--servers", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--long", type=int, default=0, metavar="N")
    args = parser.parse_args()

    plugin = os.path.join(args.build, "quelt-iaas")
    with tempfile.TemporaryDirectory() as tmp:
        home = os.path.join(tmp, "home")
        subprocess.run([os.path.join(ROOT, "scripts/demo-home"), home], check=True)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "VIDIZODE_CONFIG_HOME": home, "QCLOUD_LOCAL": "1"}

        service = start_service(args.build, args.servers, tmp)
        try:
            # Only the size: a child's peak memory counts this process's own
            # at the moment it starts, so this process stays small.
            size = int(subprocess.run(["curl", "-s", "-o", os.devnull, "-w", "%{size_download}", LIST_URL],
                                      capture_output=True, check=True, text=True).stdout)
            print(f"listing of {args.servers} servers: {size / 2**20:.1f} MiB of JSON, {args.runs} runs each")
            curl_t, curl_m = series("curl", ["curl", "-s", "-o", os.devnull, LIST_URL], args.runs)
            ours_t, ours_m = series("quelt-iaas instances", [plugin, "instances"], args.runs, env)
            _, json_m = series("quelt-iaas instances --json", [plugin, "instances", "--json"], args.runs, env)
        finally:
            service.terminate()
            service.wait()

        budget = curl_m + 3 * size
        ratio = ours_t / curl_t
        print(f"time ratio instances/curl: {ratio:.2f} (target: at most 2)")
        print(f"peak memory: {ours_m / 2**20:.1f} MiB, --json {json_m / 2**20:.1f} MiB; "
              f"budget curl + 3 x body = {budget / 2**20:.1f} MiB")
        ok = ratio <= 2 and ours_m <= budget

        if args.long:
            service = start_service(args.build, args.long, tmp)
            try:
                series(f"instances --long ({args.long})", [plugin, "instances", "--long"], args.runs, env)
            finally:
                service.terminate()
                service.wait()
        print("within target" if ok else "OUTSIDE TARGET")
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
