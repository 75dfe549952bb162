#!/bin/sh
# velmorin-cli starts without the toolkit: no wxWidgets library is among
# the libraries it loads.
# usage: cli_without_toolkit_test.sh VELMORIN_CLI
libraries=$(ldd "$1") || exit 1
if echo "$libraries" | grep -i 'libwx'; then
  echo "FAIL: $1 loads the toolkit's libraries (above)"
  exit 1
fi
echo "velmorin-cli loads:" $(echo "$libraries" | awk '{print $1}')
