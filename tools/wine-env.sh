# Sourced by the scripts that run the Windows build: a private Wine prefix in
# the cache, quiet, without the .NET and HTML engines it would offer to
# download, started once so that no lingering first start holds a pipe open.
# Leaves DISPLAY as it is: the window program needs one, the others do not.
export WINEPREFIX=${WINEPREFIX:-${VELMORIN_CACHE:-$HOME/.cache/velmorin}/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

# Starts the prefix (creating it the first time) and keeps its server
# running until wine_stop: each program then starts in well under a second,
# and no server started by a test holds the test runner's output open.
wine_start() {
  mkdir -p "$WINEPREFIX"
  wineserver --persistent </dev/null >/dev/null 2>&1 || true  # fails when one runs already
  wineboot --init </dev/null >/dev/null 2>&1
}

# Ends the prefix's server and waits for it.
wine_stop() {
  wineserver --kill >/dev/null 2>&1 || true
  wineserver --wait >/dev/null 2>&1 || true
}
