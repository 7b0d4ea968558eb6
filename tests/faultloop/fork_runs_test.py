#!/usr/bin/env python3
# hostsim --fork-runs plays each run as a fresh hostsim would: the same output and exit status for the same
# command line, folder and environment, and nothing of the server's own environment or of an earlier run.
# Usage: fork_runs_test.py HOSTSIM SOURCE_DIR FOLDER (FOLDER: the test's own, emptied first).
import os
import shutil
import subprocess
import sys
from collections import namedtuple

# A run: its arguments, its environment's variables beyond PATH, and a line its output must hold.
Case = namedtuple("Case", "name args environment expect")


def cases(folder):
    drawing = "examples/tilted-rectangle.svg"  # relative: found only from the run's own folder
    saved = os.path.join(folder, "saved.svg")
    return [
        Case("a document opened and saved", ["--open", drawing, "--save-at-end", saved], {}, ""),
        Case("an unknown option", ["--bogus"], {}, 'hostsim: "--bogus" is no option'),
        Case("no data folder in the run's environment, though the server has one",
             ["--open", drawing, "--pref", "Fake/Prefs:mode=1"], {},
             "hostsim: --pref writes into the user's data folder: it needs --app-data or XDG_DATA_HOME"),
        Case("the run's own data folder", ["--open", drawing, "--pref", "Fake/Prefs:mode=1", "--save-at-end", saved],
             {"XDG_DATA_HOME": os.path.join(folder, "data")}, ""),
        Case("a file that cannot be opened", ["--open", "examples/none.svg"], {"LC_ALL": "C"}, "none.svg"),
    ]


def request(folder, output, environment, args):
    fields = [folder, output, str(len(environment))] + [f"{k}={v}" for k, v in environment.items()]
    fields += [str(len(args))] + args
    return b"".join(os.fsencode(f) + b"\0" for f in fields)


def main():
    hostsim, source, folder = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    failures = []
    table = cases(folder)
    base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    fresh = []
    for case in table:
        result = subprocess.run([hostsim] + case.args, cwd=source, env=dict(base, **case.environment),
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        fresh.append((result.returncode, result.stdout.replace(os.fsencode(folder), b"FOLDER")))
    # The server's own folder and environment are not the runs': a run takes nothing of them.
    server_env = dict(base, XDG_DATA_HOME=os.path.join(folder, "server-data"))
    outputs = [os.path.join(folder, f"run{i}.out") for i in range(len(table))]
    requests = b"".join(request(source, outputs[i], dict(base, **case.environment), case.args)
                        for i, case in enumerate(table))
    server = subprocess.run([hostsim, "--fork-runs"], cwd=folder, env=server_env, input=requests,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    answers = server.stdout.decode().split()
    if server.returncode != 0 or len(answers) != 2 * len(table):
        failures.append(f"the server answered {answers} (exit {server.returncode}): {server.stderr.decode()}")
    for i, case in enumerate(table):
        status = int(answers[2 * i + 1]) if 2 * i + 1 < len(answers) else None
        with open(outputs[i], "rb") as f:
            forked = (status, f.read().replace(os.fsencode(folder), b"FOLDER"))
        if forked != fresh[i]:
            failures.append(f"{case.name}: forked {forked}, fresh {fresh[i]}")
        if case.expect.encode() not in fresh[i][1]:
            failures.append(f"{case.name}: no \"{case.expect}\" in {fresh[i][1]}")
    if os.path.exists(os.path.join(folder, "server-data")):
        failures.append("a run wrote into the server's data folder")
    # A request cut short, or past a limit, ends the server with the reason.
    for name, broken, reason in (("cut short", request(source, outputs[0], base, ["--bogus"])[:-3],
                                  "the input ends inside a run"),
                                 ("a count past the limit", b"/\0out\0" + b"99999999\0", "is no count up to")):
        server = subprocess.run([hostsim, "--fork-runs"], cwd=folder, env=server_env, input=broken,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if server.returncode != 2 or reason not in server.stderr.decode():
            failures.append(f"{name}: exit {server.returncode}, {server.stderr.decode()!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
