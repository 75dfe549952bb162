#!/usr/bin/env python3
"""velmorin-cli.exe under Wine against the Linux velmorin-cli.

Both run the same commands (list, check, export, dupes, tag, find, tags; on
one bank and on several) on a table of banks made here: sound ones, damaged ones, one whose
records are full of 0x1A, 0x0A and 0x0D bytes, a large one (larger than the
read buffer), one with a name outside any code page. They must
print the same lines, write the same bytes and end with the same status.
Only the system's own reason for a failure may differ in its words.

usage: windows_cli_matches_linux.py VELMORIN_CLI_EXE LINUX_VELMORIN_CLI
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

PROGRAM, SETUP = 0x8A, 0x9B


def record(type_byte, number, name, data):
    length = 21 + len(name) + len(data)
    return struct.pack(">IiIII", type_byte, number, 0x11223344, length, 0x55667788) + name + b"\0" + data


def bank(records, closing=True):
    body = b"".join(records)
    total = 36 + len(body) + 4
    header = struct.pack(">9I", 0x434F4F4C, 0, total, 0, 0, 0, 0, 0, (36 - total) & 0xFFFFFFFF)
    return header + body + (bytes(4) if closing else b"")


def text_bytes_bank():
    """Names, numbers and data holding what a text mode would change."""
    noisy = bytes([0x1A, 0x0A, 0x0D, 0x00, 0x1A, 0x0D, 0x0A]) * 40
    return bank([record(PROGRAM, 0x0A0D1A1A, b"Line\nbreak", noisy),
                 record(SETUP, 26, b"\x1a\x1a\x1a", noisy),
                 record(PROGRAM, 10, b"\r\n\x1a", noisy[:13]),
                 record(PROGRAM, -1, b"\xc9tude \xff", noisy[:100])])


def random_bank(seed, count):
    rng = random.Random(seed)
    names = [b"Piano", b"piano", b"Strings", b"Bass", b"BASS", b"\xc9tude", b"", b"Organ \x1a"]
    records = []
    for i in range(count):
        type_byte = rng.choice([PROGRAM, PROGRAM, SETUP, SETUP, 0x20])
        name = rng.choice(names) + str(rng.randrange(50)).encode()
        records.append(record(type_byte, rng.randrange(-5, 1000), name, bytes(rng.randrange(256)
                                                                              for _ in range(rng.randrange(0, 1500)))))
    return bank(records)


def banks():
    """The table: file name and bytes; None is a file that is not there."""
    sound = bank([record(PROGRAM, 7, b"Cello", b"\x01" * 30), record(SETUP, 1, b"A Setup", b"\x02" * 9),
                  record(PROGRAM, 3, b"alto", b"\x03" * 50), record(PROGRAM, 40, b"Bass", b"")])
    cut = sound[:36 + 51 + 10]
    short_length = bytearray(sound)
    short_length[36 + 12:36 + 16] = struct.pack(">I", 12)
    past_end = bytearray(sound)
    past_end[36 + 12:36 + 16] = struct.pack(">I", 0x7FFFFFFF)
    unterminated = sound[:36] + struct.pack(">IiIII", PROGRAM, 1, 0, 26, 0) + b"NoEnd!"
    return [
        ("SOUND.PC3", sound),
        ("TEXTBYTES.PC3", text_bytes_bank()),
        ("LARGE.PC3", random_bank(2024, 4000)),
        ("CUT.PC3", cut),
        ("SHORTLENGTH.PC3", bytes(short_length)),
        ("PASTEND.PC3", bytes(past_end)),
        ("UNTERMINATED.PC3", unterminated),
        ("NOCLOSE.PC3", sound[:-4]),
        ("NOTPC3.PC3", b"COLD" + sound[4:]),
        ("EMPTY.PC3", b""),
        ("\u0108h\u0153ur \u9375\u76e4.PC3", sound),
        ("MISSING.PC3", None),
    ]


def companion():
    """A second bank beside each bank of the table, for the commands on
    several banks: it shares objects with SOUND.PC3 and holds one twice."""
    return bank([record(PROGRAM, 9, b"Cello", b"\x01" * 30), record(PROGRAM, 5, b"Organ", b"\x04" * 20),
                 record(SETUP, 2, b"A Setup", b"\x02" * 9), record(PROGRAM, 6, b"Organ", b"\x04" * 20)])


def commands(name):
    """The commands run on each bank, in this order, in the bank's folder."""
    yield ["list", name]
    yield ["list", "--setups", name]
    yield ["list", "--csv", name]
    yield ["check", name]
    yield ["export", name, "OUT.PC3", "all"]
    yield ["export", "--setups", "--force", name, "OUT.PC3", "all"]  # would lose the Programs of OUT.PC3
    yield ["export", "--setups", "--sort", "--force", "--drop-others", name, "OUT.PC3", "2..3", "blank", "all", "1"]
    yield ["export", name, "OUT.PC3", "1"]  # exists already
    yield ["export", "--force", name, "no-such-folder/OUT.PC3", "all"]
    yield ["export", "--force", name, "OUT.PC3", "-1"]
    yield ["list", name, "OTHER.PC3"]
    yield ["list", "--csv", "--setups", "OTHER.PC3", name]
    yield ["dupes", name, "OTHER.PC3"]
    yield ["dupes", "--setups", "OTHER.PC3", name, "OTHER.PC3"]
    yield ["export", "--force", "--drop-others", "--also", "OTHER.PC3", name, "OUT.PC3", "2:all", "blank", "2:1..2"]
    yield ["export", "--force", "--drop-others", "--also", "OTHER.PC3", name, "OUT.PC3", "1", "2:2", "3:1"]
    yield ["list", "-"]  # the bank as standard input
    yield ["diff", "OTHER.PC3", "-"]
    yield ["list", "--raw-names", name]
    # The library of favourites and tags, one in each side's folder.
    yield ["tag", "--library", "LIB.sqlite", "--add", "warm", "--favourite", name, "OTHER.PC3", "1", "2:2"]
    yield ["find", "--library", "LIB.sqlite", "o", name, "OTHER.PC3"]
    yield ["find", "--library", "LIB.sqlite", "--favourites", "--csv", "", "OTHER.PC3", name]
    yield ["find", "--library", "LIB.sqlite", "nothing like it", name]
    yield ["tags", "--library", "LIB.sqlite"]


def run(program, folder, arguments, stdin_path):
    """Output, errors, status and the bytes of OUT.PC3 after one command,
    with the file at `stdin_path` (if there is one) as standard input."""
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    with open(stdin_path if os.path.isfile(stdin_path) else os.devnull, "rb") as stdin:
        done = subprocess.run(program + arguments, cwd=folder, env=env, stdin=stdin, capture_output=True, timeout=120)
    out_path = os.path.join(folder, "OUT.PC3")
    written = open(out_path, "rb").read() if os.path.exists(out_path) else None
    return done.stdout, done.stderr, done.returncode, written


def without_reasons(errors):
    """Error lines with what follows "path: " cut, where the system words it."""
    lines = []
    for line in errors.split(b"\n"):
        if line.startswith(b"velmorin-cli: /dev/stdin: ") or line.startswith(b"velmorin-cli: CONIN$: "):
            line = b"velmorin-cli: -: " + line.split(b": ", 2)[2]  # each system's name for standard input
        if any(words in line for words in (b": warning: ", b": item", b"exists already", b"usage:",
                                           b"not a position", b"that this export does not write")):
            lines.append(line)
        else:
            lines.append(b": ".join(line.split(b": ")[:2]))
    return lines


def main():
    windows = [os.path.abspath(sys.argv[1])]
    linux = [os.path.abspath(sys.argv[2])]
    wine = shutil.which("wine")
    if wine:
        windows.insert(0, wine)
    failures = []
    compared = 0
    with tempfile.TemporaryDirectory(prefix="velmorin-cli-wine-") as work:
        folders = {side: os.path.join(work, side) for side in ("linux", "windows")}
        for name, content in banks():
            for folder in folders.values():
                shutil.rmtree(folder, ignore_errors=True)
                os.makedirs(folder)
                if content is not None:
                    with open(os.path.join(folder, name), "wb") as f:
                        f.write(content)
                with open(os.path.join(folder, "OTHER.PC3"), "wb") as f:
                    f.write(companion())
            for arguments in commands(name):
                got = run(windows, folders["windows"], arguments, os.path.join(folders["windows"], name))
                want = run(linux, folders["linux"], arguments, os.path.join(folders["linux"], name))
                compared += 1
                what = "%s: %s" % (name, " ".join(arguments))
                if got[0] != want[0]:
                    failures.append("%s: output differs:\n  windows %r\n  linux   %r" % (what, got[0][:300], want[0][:300]))
                if got[2] != want[2]:
                    failures.append("%s: status %d, linux %d" % (what, got[2], want[2]))
                if got[3] != want[3]:
                    failures.append("%s: the written file differs (%s bytes, linux %s)" % (
                        what, None if got[3] is None else len(got[3]), None if want[3] is None else len(want[3])))
                if without_reasons(got[1]) != without_reasons(want[1]):
                    failures.append("%s: errors differ:\n  windows %r\n  linux   %r" % (what, got[1], want[1]))
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    print("compared %d commands on both systems; %d differences" % (compared, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
