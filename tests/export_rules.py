"""What an export file must hold, by the file format's rules, written
independently of the program: the tests compare the program's files with it.
"""
import struct

BLANK = -1
PROGRAM = 0x8A
SETUP = 0x9B


def records_of_kind(bank, kind):
    """The records of one kind (PROGRAM or SETUP) of a well-formed bank, in file order."""
    records, offset = [], 36
    while len(bank) - offset >= 16:
        length = struct.unpack(">I", bank[offset + 12:offset + 16])[0]
        if bank[offset + 3] == kind:
            records.append(bank[offset:offset + length])
        offset += length
    return records


def program_records(bank):
    """The Program records of a well-formed bank, in file order."""
    return records_of_kind(bank, PROGRAM)


def name_of(record):
    return record[20:record.index(0, 20)]


def name_before(x, y):
    """Letters A-Z compare as a-z, every other byte as itself; a prefix first."""
    fold = bytes.maketrans(b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", b"abcdefghijklmnopqrstuvwxyz")
    return x.translate(fold) < y.translate(fold)


def sort_alpha(entries, records):
    """The window's selection sort: named entries by name, blanks last."""
    entries = list(entries)
    for i in range(len(entries) - 1):
        best = i
        for j in range(i + 1, len(entries)):
            if entries[best] == BLANK and entries[j] != BLANK:
                best = j
            elif (entries[best] != BLANK and entries[j] != BLANK
                  and name_before(name_of(records[entries[j]]), name_of(records[entries[best]]))):
                best = j
        if best != i:
            entries[i], entries[best] = entries[best], entries[i]
    return entries


def bank_bytes(records):
    """A well-formed bank holding `records` as they are, in this order."""
    body = b"".join(records)
    total = 40 + len(body)
    header = struct.pack(">9I", 0x434F4F4C, 0, total, 0, 0, 0, 0, 0, (36 - total) & 0xFFFFFFFF)
    return header + body + bytes(4)


def numbered(kind, entries, records):
    """The records of `entries` (source indexes or BLANK), each numbered by its row from 1."""
    return [struct.pack(">II", kind, row + 1) + records[entry][8:]
            for row, entry in enumerate(entries) if entry != BLANK]


def expected_export(entries, records):
    """The Programs export of `entries` (source indexes or BLANK), numbered from 1."""
    return bank_bytes(numbered(PROGRAM, entries, records))


def expected_export_of_both(programs, program_sources, setups, setup_sources):
    """One file of both kinds: the Programs, then the Setups, each kind numbered by its own rows."""
    return bank_bytes(numbered(PROGRAM, programs, program_sources) + numbered(SETUP, setups, setup_sources))


def number_of(record):
    return struct.unpack(">i", record[4:8])[0]


def kept_numbers(indexes, records):
    """The entries that put each of `indexes` at the row of its stored
    number, blanks between."""
    entries = []
    for index in indexes:
        row = number_of(records[index]) - 1
        entries += [BLANK] * (row + 1 - len(entries))
        entries[row] = index
    return entries


def first_difference(got, expected):
    """Where two byte strings first differ, for a message."""
    return next((i for i in range(min(len(got), len(expected))) if got[i] != expected[i]),
                min(len(got), len(expected)))
