#!/usr/bin/env python3
# The fault loop's judge over runs whose endings are known: a stand-in for hostsim (this file, started by the name
# "hostsim") plays each case's run as the table says, and scripts/host-call-faults must tell each run exactly as the
# case expects, and count them. Usage: judge_test.py SCRIPT FOLDER (FOLDER: the test's own, emptied first).
import os
import shutil
import signal
import subprocess
import sys
import time
from collections import namedtuple

# One run of the plan ("--fail Fake Suite:1:ENTRY@1", ENTRY the case's place in the table, or the entry it names;
# the runs that refuse a suite are played as the unfailed run):
# what it prints (with OUT, the lines the unfailed run printed), what the debugger is told, its exit status, the
# document it writes (the unfailed run's, as opened, another, or none), whether its preferences change, and the
# line the judge must print for it ("" for none).
Case = namedtuple("Case", "name output debug rc document prefs expect entry", defaults=(None,))
OUT = ["hostsim: loaded \"Fake\"", "hostsim: unloaded"]
CASES = [
    Case("absorbed", OUT, [], 0, "done", False, ""),
    Case("told to the user", OUT + ["hostsim: the alert: the note could not be read"], [], 0, "done", False, ""),
    Case("told on the debugger alone", OUT + ["Fake: could not read the note"], ["Fake: could not read the note"], 0,
         "done", False, "told on the debugger alone: --fail {value}: Fake: could not read the note"),
    Case("crashed", OUT[:1], [], 139, "none", False, "FAULTY --fail {value}: crashed (exit 139)"),
    Case("sanitizer report", OUT + ["==1==ERROR: AddressSanitizer: heap-use-after-free"], [], 1, "done", False,
         "FAULTY --fail {value}: crashed (exit 1)\n    ==1==ERROR: AddressSanitizer: heap-use-after-free"),
    Case("hung", OUT[:1], [], "hang", "none", False, "FAULTY --fail {value}: hung"),
    Case("left at the host", OUT + ["hostsim: \"Fake\" left 1 timer(s)", "hostsim: the timer could not be made"], [],
         1, "done", False,
         "FAULTY --fail {value}: left: hostsim: \"Fake\" left 1 timer(s)\n    hostsim: \"Fake\" left 1 timer(s)\n"
         "    hostsim: the timer could not be made"),
    Case("left by a failed release", OUT + ["hostsim: \"Fake\" left 1 menu item(s)"], [], 1, "done", False, "",
         "AI Menu Suite:10:32"),
    Case("document half changed", OUT + ["hostsim: the path could not be moved"], [], 0, "half", False,
         "FAULTY --fail {value}: the document is half changed\n    hostsim: the path could not be moved"),
    Case("document untouched, told", OUT + ["hostsim: the path could not be moved"], [], 0, "opened", False, ""),
    Case("no document", OUT + ["hostsim: the step failed"], [], 1, "none", False,
         "FAULTY --fail {value}: no document written\n    hostsim: the step failed"),
    Case("refused to start", ["hostsim: the plug-in \"Fake\" refused to start"], [], 1, "none", False, ""),
    Case("failed without a word", OUT, [], 1, "done", False, "FAULTY --fail {value}: failed without a word (exit 1)"),
    Case("output changed without a word", OUT + ["hostsim: 2 paths"], [], 0, "done", False,
         "FAULTY --fail {value}: changed without a word: output\n    hostsim: 2 paths"),
    Case("document and preferences changed without a word", OUT, [], 0, "opened", True,
         "FAULTY --fail {value}: changed without a word: document preferences"),
    Case("leak checker failed twice", OUT, [], "checker twice", "done", False, ""),
    Case("leak checker failed three times", OUT, [], "checker always", "done", False,
         "UNCHECKED --fail {value}: the leak checker failed in the run three times"),
]
SUMMARY = ("host-call-faults: judged: 19 runs: 5 absorbed, 4 told, 1 told on the debugger alone, 9 faulty, 1 of them "
           "unchecked for leaks")
CHECKER = ["Tracer caught signal 11", "==1==LeakSanitizer has encountered a fatal error.", "==1==HINT: ..."]


def value(index, case):
    return f"{case.entry or f'Fake Suite:1:{index}'}@1"


def option(args, name):
    return args[args.index(name) + 1] if name in args else None


def play(args):
    """One run of the stand-in, in a forked child: writes what its case says and ends as it says."""
    saved = option(args, "--save-at-end")
    if "--app-data" not in args:  # the document as opened
        open(saved, "w").write("opened\n")
        return 0
    data = option(args, "--app-data")
    os.makedirs(os.path.join(data, "Fake"), exist_ok=True)
    failed = option(args, "--fail")
    index = next((i for i, case in enumerate(CASES) if failed == value(i, case)), None)
    case = CASES[index] if index is not None else Case("unfailed", OUT, [], 0, "done", False, "")
    if option(args, "--log-calls") and "FAKE_SITES" in os.environ:
        # The calls FAKE_SITES names, "ENTRY=SITE,SITE...;...", and the sites' log (an entry's sites with a "!" left
        # out of it, as a log that does not match the calls).
        entries = [item.split("=") for item in os.environ["FAKE_SITES"].split(";")]
        with open(option(args, "--log-calls"), "w") as calls:
            calls.writelines(f"{entry.rstrip('!').replace(':', chr(9))}\t{len(sites.split(','))}\n"
                             for entry, sites in entries)
        with open(option(args, "--log-call-sites"), "w") as log:
            log.writelines(f"{entry.replace(':', chr(9))}\t{site}\n" for entry, sites in entries
                           if not entry.endswith("!") for site in sites.split(","))
    elif option(args, "--log-calls"):
        with open(option(args, "--log-calls"), "w") as calls:
            calls.writelines(f"{(c.entry or f'Fake Suite:1:{i}').replace(':', chr(9))}\t1\n" for i, c in
                             enumerate(CASES))
    attempts = data + ".attempts"
    attempt = int(open(attempts).read()) + 1 if os.path.exists(attempts) else 1
    open(attempts, "w").write(str(attempt))
    checker = case.rc == "checker always" or (case.rc == "checker twice" and attempt < 3)
    with open(os.environ["VKC_DEBUG_LOG"], "a") as debug:
        debug.writelines(line + "\n" for line in case.debug)
    sys.stdout.write("".join(line + "\n" for line in case.output + (CHECKER if checker else [])))
    sys.stdout.flush()
    open(os.path.join(data, "Fake", "Preferences"), "w").write("changed\n" if case.prefs else "{}\n")
    documents = {"done": "squared\n", "opened": "opened\n", "half": "half\n"}
    if case.document in documents:
        open(saved, "w").write(documents[case.document])
    if case.rc == "hang":
        time.sleep(3600)
    if checker:
        return 1
    return case.rc if isinstance(case.rc, int) else 0


def read_field(stream):
    field = bytearray()
    while (byte := stream.read(1)) not in (b"\0", b""):
        field += byte
    return field.decode() if byte else None


def serve_runs():
    stream = sys.stdin.buffer
    while (folder := read_field(stream)) is not None:
        output = read_field(stream)
        environment = [read_field(stream) for _ in range(int(read_field(stream)))]
        args = [read_field(stream) for _ in range(int(read_field(stream)))]
        pid = os.fork()
        if pid == 0:
            os.setpgid(0, 0)
            fd = os.open(output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o666)
            os.dup2(fd, 1)
            os.dup2(fd, 2)
            os.chdir(folder)
            os.environ.clear()
            os.environ.update(v.split("=", 1) for v in environment)
            signal.signal(signal.SIGTERM, signal.SIG_DFL)
            sys.stdout = os.fdopen(1, "w")
            os._exit(play(args))
        os.setpgid(pid, pid)
        os.write(1, f"{pid}\n".encode())
        _, status = os.waitpid(pid, 0)
        code = os.waitstatus_to_exitcode(status)
        os.write(1, f"{code if code >= 0 else 128 - code}\n".encode())


def main():
    if os.path.basename(sys.argv[0]) == "hostsim":
        if sys.argv[1:] == ["--fork-runs"]:
            serve_runs()
            return 0
        return play(sys.argv[1:])
    script, folder = sys.argv[1:3]
    shutil.rmtree(folder, ignore_errors=True)
    build = os.path.join(folder, "build")
    os.makedirs(build)
    os.symlink(os.path.abspath(__file__), os.path.join(build, "hostsim"))
    document = os.path.join(folder, "drawing.svg")
    open(document, "w").write("<svg/>\n")
    result = subprocess.run([script, "--build", build, "--jobs", "3", "--timeout", "5", "--only", "first", "--only",
                             "refuse", "--name", "judged", "--", "--plugin", "Fake.aip", "--open", document],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    expected = [case.expect.format(value=value(i, case)) for i, case in enumerate(CASES) if case.expect]
    expected = "\n".join(expected + [SUMMARY]) + "\n"
    if result.stdout != expected or result.returncode != 1:
        print(f"expected (exit 1):\n{expected}\ngot (exit {result.returncode}):\n{result.stdout}")
        return 1
    print(result.stdout, end="")

    # `--only each` fails, of an entry's calls from one place, the first and the last; every call of an entry whose
    # sites the log does not give.
    sites = "Loop Suite:1:0=7,7,8,7,8,7;Once Suite:1:2=9;Unlogged Suite:1:0!=1,1,1"
    expected = ["Loop Suite:1:0@1", "Loop Suite:1:0@3", "Loop Suite:1:0@5", "Loop Suite:1:0@6", "Once Suite:1:2@1",
                "Unlogged Suite:1:0@1", "Unlogged Suite:1:0@2", "Unlogged Suite:1:0@3"]
    kept = os.path.join(folder, "each")
    result = subprocess.run([script, "--build", build, "--jobs", "2", "--timeout", "5", "--only", "each", "--keep",
                             kept, "--", "--plugin", "Fake.aip", "--open", document], env=dict(os.environ,
                            FAKE_SITES=sites), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    plan = [line.split("\t")[2] for line in open(os.path.join(kept, "plan.tsv")).read().splitlines()] \
        if os.path.exists(os.path.join(kept, "plan.tsv")) else []
    if result.returncode != 0 or plan != expected:
        print(f"--only each: expected the runs {expected}, exit 0; got {plan}, exit {result.returncode}:\n"
              f"{result.stdout}")
        return 1
    print(result.stdout, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
