#!/usr/bin/env bash
# The bash completion of velmorin-cli, through bash-completion as an
# interactive shell loads it: commands, each command's options, PC3 files in
# any case of the extension (and folders to reach them), export's items; and
# for each command exactly the options of the parser's own table, as the
# usage lines of velmorin-cli --help show it.
# usage: bash_completion_test.sh COMPLETION_FILE VELMORIN_CLI
set -uo pipefail
source /usr/share/bash-completion/bash_completion
source "$1"
cli=$(realpath "$2")

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
touch BANK.PC3 other.pc3 Mixed.Pc3 notes.txt gig.vplan Old.VPLAN
mkdir banks

# The sorted words offered for the last word of a command line.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _velmorin_cli velmorin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
cases=0
expect() {  # WANTED WORDS...
  local wanted=$1
  shift
  local got
  got=$(offered "$@")
  cases=$((cases + 1))
  if [ "$got" != "$wanted" ]; then
    echo "FAIL: '$*' offers '$got', expected '$wanted'"
    failed=$((failed + 1))
  fi
}

expect "check diff dupes export find list plan tag tags" velmorin-cli ""
expect "--help --version" velmorin-cli --
expect "export" velmorin-cli ex
expect "--both --csv --help --html --raw-names --setups" velmorin-cli list -
expect "--both --help --raw-names --setups" velmorin-cli dupes -
expect "dupes" velmorin-cli du
expect "--accept-changes --also --bank --drop-others --force --help --keep-numbers --plan --save-plan --setups --sort" velmorin-cli export --
expect "--drop-others" velmorin-cli export --force --d
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli export --also ""
expect "Mixed.Pc3" velmorin-cli export --also M
expect "--both --csv --help --raw-names --setups" velmorin-cli diff --
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli list ""
expect "BANK.PC3" velmorin-cli check B
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli export --sort BANK.PC3 ""
expect "all blank programs: setups:" velmorin-cli export BANK.PC3 OUT.PC3 ""
expect "setups:" velmorin-cli export BANK.PC3 OUT.PC3 1 s
expect "blank" velmorin-cli export --force BANK.PC3 OUT.PC3 all b
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli export --also other.pc3 BANK.PC3 ""
expect "all blank programs: setups:" velmorin-cli export --also other.pc3 BANK.PC3 OUT.PC3 ""
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli dupes BANK.PC3 ""
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli diff --csv BANK.PC3 ""
expect "--bank --csv --help --html --raw-names" velmorin-cli plan --
expect "" velmorin-cli plan --bank ""
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli plan --bank 2 = ""
expect "Mixed.Pc3" velmorin-cli plan --bank 2 = M
expect "2=Mixed.Pc3" velmorin-cli plan --bank 2=M
expect "Old.VPLAN banks gig.vplan" velmorin-cli plan --bank 2 = BANK.PC3 ""
expect "Mixed.Pc3" velmorin-cli export --plan gig.vplan --bank 1 = BANK.PC3 M
expect "Old.VPLAN banks gig.vplan" velmorin-cli plan ""
expect "Old.VPLAN banks gig.vplan" velmorin-cli export --plan ""
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli export --plan gig.vplan ""
expect "Old.VPLAN banks gig.vplan" velmorin-cli export BANK.PC3 OUT.PC3 1 --save-plan ""
expect "all blank programs: setups:" velmorin-cli export --save-plan gig.vplan BANK.PC3 OUT.PC3 ""
expect "--add --favourite --help --library --no-favourite --remove --setups" velmorin-cli tag --
expect "--csv --favourites --help --library --raw-names --setups --unused-in" velmorin-cli find --
expect "Old.VPLAN banks gig.vplan" velmorin-cli find --unused-in ""
expect "BANK.PC3 Mixed.Pc3 banks other.pc3" velmorin-cli find str ""
expect "" velmorin-cli tag --add ""
expect "" velmorin-cli tags ""

# Each command's options as the parser declares them: every option in the
# command's usage lines, and --help.
usage=$("$cli" --help | sed -n '/^usage:/,/^$/p')
for command in $(sed -n 's/^\(usage:\)\{0,1\} *velmorin-cli \([a-z][a-z]*\).*/\2/p' <<<"$usage" | sort -u); do
  declared=$( (grep -E "^(usage:)? *velmorin-cli $command( |$)" <<<"$usage" | grep -oE -- '--[a-z][a-z-]*'; echo --help) |
    sort -u | tr '\n' ' ' | sed 's/ $//')
  expect "$declared" velmorin-cli "$command" --
done

echo "bash completion: $((cases - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
