#!/usr/bin/env python3
"""The real POSIX file layer, seen from outside velmorin-cli.

- Banks from pipes: each command gives the same output, messages and exit
  status for a bank read from a pipe (/dev/stdin), a process substitution
  (<(...)) or a FIFO as for the same bytes in a file: sound, damaged, and
  with records larger than every buffer.
- The calls of an export, in order, under strace: the temporary file made
  for the owner alone, written, opened to be read back, given the target's
  permissions, synced once (while it is read back), closed, renamed over the
  target, and then the folder opened and synced.
- Each failure's message on the real disk: the system's own reason per
  cause, and the step that failed where more than opening can fail.

  posix_file_layer_test.py VELMORIN_CLI BANK_BUILDER
"""
import errno
import os
import re
import resource
import shlex
import signal
import subprocess
import sys
import tempfile

CLI, BUILDER = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


def bash(command, cwd, preexec=None):
    done = subprocess.run(["bash", "-c", command], cwd=cwd, capture_output=True, timeout=120, preexec_fn=preexec)
    return done.returncode, done.stdout, done.stderr


def make_banks(work):
    subprocess.run([BUILDER, "example", "EXAMPLE.PC3"], cwd=work, check=True)
    subprocess.run([BUILDER, "random", "3000", "7", "200", "1800", "RANDOM.PC3"], cwd=work, check=True)
    # Records of 1.5 to 2.5 MB: larger than the reader's buffers.
    subprocess.run([BUILDER, "random", "4", "3", "1500000", "2500000", "HUGE.PC3"], cwd=work, check=True)
    with open(os.path.join(work, "RANDOM.PC3"), "rb") as f:
        random_bank = f.read()
    with open(os.path.join(work, "CUT.PC3"), "wb") as f:
        f.write(random_bank[: len(random_bank) // 2 + 5])  # ends inside a record
    with open(os.path.join(work, "TEXT.PC3"), "wb") as f:
        f.write(b"cool, but no bank\n")
    return ["EXAMPLE.PC3", "RANDOM.PC3", "HUGE.PC3", "CUT.PC3", "TEXT.PC3"]


def banks_from_pipes(work):
    """Every command, with the bank as a file and through each kind of pipe."""
    commands = [["list", "@"], ["list", "--setups", "--csv", "@"], ["check", "@"], ["dupes", "@"],
                ["diff", "EXAMPLE.PC3", "@"], ["export", "@", "OUT.PC3", "all"]]
    # How the bank reaches the program: its path there, and the line around it.
    ways = {
        "a file": ("{file}", "{line}"),
        "a pipe": ("/dev/stdin", "cat {file} | {line}"),
        "a process substitution": ("<(cat {file})", "{line}"),
        "a FIFO": ("FIFO", "rm -f FIFO; mkfifo FIFO; {{ cat {file} > FIFO & }}; {line}; status=$?; rm -f FIFO; "
                           "exit $status"),
    }
    out_path = os.path.join(work, "OUT.PC3")
    for bank in make_banks(work):
        for command in commands:
            results = {}
            for way, (path, around) in ways.items():
                words = [shlex.quote(w) for w in command]
                line = " ".join([shlex.quote(CLI)] + [path.format(file=bank) if w == "@" else w for w in words])
                if os.path.exists(out_path):
                    os.remove(out_path)
                status, out, err = bash(around.format(file=bank, line=line), work)
                written = None
                if os.path.exists(out_path):
                    with open(out_path, "rb") as f:
                        written = f.read()
                # Messages name the path given: make them comparable.
                named = [bank, "/dev/stdin", "FIFO"]
                for name in named:
                    out, err = (x.replace(name.encode(), b"BANK") for x in (out, err))
                out, err = (re.sub(rb"/dev/fd/\d+", b"BANK", x) for x in (out, err))
                results[way] = (status, out, err, written)
            for way, got in results.items():
                want = results["a file"]
                check(got == want, f"{' '.join(command)} of {bank} through {way}: {got[:3]!r:.300} "
                                   f"differs from the file's {want[:3]!r:.300}")


def calls_of_an_export(work):
    """The export's own calls, named by what they act on, in order."""
    target = os.path.join(work, "OUT.PC3")
    with open(target, "wb") as f:
        f.write(b"an old file")
    os.chmod(target, 0o640)
    log = os.path.join(work, "strace.log")
    # A sanitizer build's leak check cannot run under ptrace; the other builds ignore this.
    environment = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    done = subprocess.run(["strace", "-f", "-y", "-qq", "-o", log, "-e",
                           "trace=openat,write,fchmod,fsync,fdatasync,sync_file_range,close,rename,renameat,renameat2",
                           CLI, "export", "--force", "--drop-others", "RANDOM.PC3", target, "all"],
                          cwd=work, env=environment, capture_output=True, timeout=120)
    check(done.returncode == 0, f"export under strace: {done.stderr!r}")
    temporary = re.compile(re.escape(work) + r"/\.OUT\.PC3\.[0-9a-f]+\.tmp")
    events = []
    threads = {}  # the thread (strace's pid column) of the temporary file's sync and of its rename
    reading_back = set()  # descriptors open on the temporary file for reading it back
    with open(log) as f:
        for line in f:
            thread = line.split(" ", 1)[0]
            call = line.split(" ", 1)[1].strip() if " " in line else line
            name = call.split("(", 1)[0]
            descriptor = re.match(r"\w+\((\d+)<", call)
            descriptor = descriptor and descriptor.group(1)
            on_temporary = temporary.search(call) is not None
            on_folder = f"<{work}>)" in call or f'"{work}", O_RDONLY' in call
            if name == "openat" and on_temporary and "O_CREAT" in call:
                events.append("create 0600" if ", 0600)" in call else "create")
            elif name == "openat" and on_temporary:
                events.append("read back")
                reading_back.add(call.rsplit("= ", 1)[1].split("<", 1)[0])
            elif name == "openat" and on_folder and "O_DIRECTORY" in call:
                events.append("open folder")
            elif name == "fchmod" and on_temporary:
                events.append("fchmod 0640" if ", 0640)" in call else "fchmod")
            elif name in ("write", "sync_file_range") and on_temporary:
                events.append("write")  # starting the write-back makes nothing durable
            elif name in ("fsync", "fdatasync") and on_temporary:
                events.append(name)
                threads["sync"] = thread
            elif name == "close" and on_temporary and descriptor in reading_back:
                reading_back.discard(descriptor)
                # Done reading back: this may come before or after the sync,
                # which runs on a thread of its own meanwhile.
                events.append("read back done")
            elif name == "close" and on_temporary:
                events.append("close")
            elif name.startswith("rename") and on_temporary and f'"{target}"' in call:
                events.append("rename")
                threads["rename"] = thread
            elif name in ("fsync", "fdatasync") and on_folder:
                events.append("sync folder")
            elif name == "close" and on_folder:
                events.append("close folder")
    check("read back done" in events and "rename" in events and
          events.index("read back done") < events.index("rename"),
          f"the file is read back before it is renamed: {events}")
    # Runs of writes are one step; so is the read-back.
    steps = []
    for event in events:
        if steps and event == steps[-1] and event in ("write", "read back"):
            continue
        if event == "read back done":
            continue
        steps.append(event)
    want = ["create 0600", "write", "read back", "fchmod 0640", "fsync", "close", "rename", "open folder",
            "sync folder", "close folder"]
    check(steps == want, f"the export's calls are {steps}, not {want}")
    check(threads["sync"] != threads["rename"],
          f"the sync runs on a thread of its own, not on the one that renames: {threads}")


def as_nobody():
    os.setgroups([])
    os.setgid(65534)
    os.setuid(65534)


def with_file_size_limit():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (20000, 20000))


def failure_messages(work):
    """The message of each failure, as the user reads it."""
    os.makedirs(os.path.join(work, "FOLDER.PC3"), exist_ok=True)
    locked = os.path.join(work, "locked")
    os.makedirs(locked, exist_ok=True)
    subprocess.run([BUILDER, "example", os.path.join(locked, "MINE.PC3")], check=True)
    os.chmod(os.path.join(locked, "MINE.PC3"), 0o600)
    os.chmod(locked, 0o755)
    closed = os.path.join(locked, "closed")
    os.makedirs(closed, exist_ok=True)
    os.chmod(closed, 0o700)
    os.chmod(work, 0o755)
    root = os.geteuid() == 0
    cases = [
        ("a folder as the bank of check", "check FOLDER.PC3", None, f"FOLDER.PC3: {os.strerror(errno.EISDIR)}"),
        ("a missing bank", "list MISSING.PC3", None, f"MISSING.PC3: {os.strerror(errno.ENOENT)}"),
        ("a folder as the target", "export --force RANDOM.PC3 FOLDER.PC3 all", None,
         f"FOLDER.PC3: {os.strerror(errno.EISDIR)}"),
        ("a missing folder", "export RANDOM.PC3 missing/OUT.PC3 all", None,
         f"missing/OUT.PC3: {os.strerror(errno.ENOENT)}"),
        ("a file larger than allowed", "export RANDOM.PC3 LIMITED.PC3 all", with_file_size_limit,
         f"LIMITED.PC3: writing: {os.strerror(errno.EFBIG)}"),
    ]
    if root:
        cases += [
            ("a bank its reader may not read", f"list {locked}/MINE.PC3", as_nobody,
             f"{locked}/MINE.PC3: {os.strerror(errno.EACCES)}"),
            ("a folder of banks its reader may not read", f"list {closed}", as_nobody,
             f"{closed}: {os.strerror(errno.EACCES)}"),
            ("a folder its writer may not write", f"export {locked}/../EXAMPLE.PC3 {locked}/NEW.PC3 all", as_nobody,
             f"{locked}/NEW.PC3: {os.strerror(errno.EACCES)}"),
        ]
    for what, arguments, preexec, says in cases:
        status, out, err = bash(f"{shlex.quote(CLI)} {arguments}", work, preexec)
        check(status == 1 and err.decode() == f"velmorin-cli: {says}\n",
              f"{what}: exit {status}, said {err!r}, not {says!r}")

    # A full disk: a small file system of our own, in a mount namespace.
    full = os.path.join(work, "full")
    os.makedirs(full, exist_ok=True)
    line = (f"mount -t tmpfs -o size=64k tmpfs {shlex.quote(full)} && "
            f"{shlex.quote(CLI)} export RANDOM.PC3 {shlex.quote(full)}/OUT.PC3 all")
    status, out, err = bash(f"unshare -m --propagation private sh -c {shlex.quote(line)}", work)
    if b"mount" in err and status != 1:
        print(f"SKIP: a full disk: no mount namespace here: {err!r}")
    else:
        says = f"velmorin-cli: {full}/OUT.PC3: writing: {os.strerror(errno.ENOSPC)}\n"
        check(status == 1 and err.decode() == says, f"a full disk: exit {status}, said {err!r}, not {says!r}")


def main():
    with tempfile.TemporaryDirectory(prefix="velmorin-posix-") as work:
        banks_from_pipes(work)
        calls_of_an_export(work)
        failure_messages(work)
    if failures:
        print(f"{len(failures)} failed", file=sys.stderr)
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
