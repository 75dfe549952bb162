#!/usr/bin/env python3
"""The manual page of velmorin-cli names every command and option that its
--help names: each word of the help's usage lines and each option in the
help must appear in the page, and the test names each one that does not.
Then, command by command, the options the page gives each command (its
synopsis, and the commands each option's entry says it is for) must be
those of the parser's own table, as the usage lines of --help show it.

usage: man_page_test.py VELMORIN_CLI MAN_PAGE
"""
import re
import subprocess
import sys


def help_words(help_text):
    """The commands (the first word after the program's name on each usage
    line) and every --option, in the order the help gives them."""
    words = []
    for line in help_text.splitlines():
        usage = re.match(r"\s*(?:usage:)?\s*velmorin-cli\s+([a-z][a-z-]*)", line)
        if usage:
            words.append(usage.group(1))
        words += re.findall(r"(?<![\w-])--?[a-z][a-z-]*", line)
    return list(dict.fromkeys(words))


def declared_options(help_text):
    """Each command's options as the parser declares them: those of its
    usage lines, which are made from its table."""
    options = {}
    for line in help_text.split("\n\n")[0].splitlines():
        usage = re.match(r"\s*(?:usage:)?\s*velmorin-cli\s+([a-z][a-z-]*)(.*)", line)
        if usage:
            options.setdefault(usage.group(1), set()).update(re.findall(r"--[a-z][a-z-]*", usage.group(2)))
    return options


def page_text(path):
    """The page's words with roff's escapes taken out: \\- is a hyphen,
    font changes (\\fB, \\fR, ...) vanish."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("\\-", "-")
    return re.sub(r"\\f[BIRP]", "", text)


def section(text, name):
    match = re.search(r"^\.SH %s\n(.*?)(?=^\.SH )" % re.escape(name), text, re.M | re.S)
    return match.group(1) if match else ""


def synopsis_options(text):
    """Each command's options in the page's synopsis, over all its forms."""
    options, command = {}, None
    for line in section(text, "SYNOPSIS").splitlines():
        start = re.match(r"\.B velmorin-cli ([a-z]+)", line)
        if start:
            command = start.group(1)
            options.setdefault(command, set())
        if line == ".br":
            command = None
        if command:
            options[command].update(re.findall(r"--[a-z][a-z-]*", line.replace(".B velmorin-cli " + command, "")))
    return options


def option_scopes(text):
    """The commands each entry of OPTIONS says its option is for, from its
    "(list, diff)" line; an entry without one says nothing."""
    scopes = {}
    lines = section(text, "OPTIONS").splitlines()
    for i, line in enumerate(lines[:-1]):
        if i == 0 or lines[i - 1] != ".TP":
            continue
        option = re.search(r"--[a-z][a-z-]*", line)
        scope = re.match(r'\.RB \( *"?(.*?)"? *\)$', lines[i + 1])
        if option and scope:
            items = [item.strip().strip('"').strip() for item in scope.group(1).split('", "')]
            scopes[option.group(0)] = {item.split()[0] for item in items if item}
    return scopes


def main():
    cli, page = sys.argv[1:3]
    help_text = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    words = help_words(help_text)
    if not words:
        print("FAIL: no command or option found in --help:\n" + help_text)
        return 1
    text = page_text(page)
    missing = [w for w in words if not re.search(r"(?<![\w-])" + re.escape(w) + r"(?![\w-])", text)]
    if missing:
        print("FAIL: %s does not describe what --help names: %s" % (page, ", ".join(missing)))
        return 1

    declared = declared_options(help_text)
    wrong = []
    synopsis = synopsis_options(text)
    for command in sorted(set(declared) | set(synopsis)):
        if synopsis.get(command, set()) != declared.get(command, set()):
            wrong.append("synopsis of %s: %s, parser: %s" % (command, sorted(synopsis.get(command, set())),
                                                             sorted(declared.get(command, set()))))
    scopes = option_scopes(text)
    for option, commands in sorted(scopes.items()):
        holders = {command for command, options in declared.items() if option in options}
        if commands != holders:
            wrong.append("%s is for %s in OPTIONS, parser: %s" % (option, sorted(commands), sorted(holders)))
    unscoped = sorted({o for options in declared.values() for o in options} - set(scopes))
    if unscoped:
        wrong.append("OPTIONS gives no commands for: " + ", ".join(unscoped))
    if wrong:
        print("FAIL: %s and the parser's table differ:\n  %s" % (page, "\n  ".join(wrong)))
        return 1
    print("man page: %d commands and options of --help, all described (%s); the options of %d commands as the "
          "parser declares them" % (len(words), ", ".join(words), len(declared)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
