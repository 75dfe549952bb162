#!/usr/bin/env python3
"""The manual page of velmorin-cli names every command and option that its
--help names: each word of the help's usage lines and each option in the
help must appear in the page, and the test names each one that does not.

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


def page_text(path):
    """The page's words with roff's escapes taken out: \\- is a hyphen,
    font changes (\\fB, \\fR, ...) vanish."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("\\-", "-")
    return re.sub(r"\\f[BIRP]", "", text)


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
    print("man page: %d commands and options of --help, all described (%s)" % (len(words), ", ".join(words)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
