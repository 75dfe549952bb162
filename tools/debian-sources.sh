# Sourced by the scripts that build a library for Windows from Debian's own
# sources (tools/build-wx-msw.sh, tools/build-sqlite-msw.sh).

# debian_sources FOLDER PACKAGE: prints the folder of PACKAGE's Debian
# sources unpacked in FOLDER, fetching them the first time.
debian_sources() {
  local folder=$1 package=$2
  if ! compgen -G "$folder/$package-*/configure" >/dev/null; then
    # Debian's source entry is the machine's own binary entry with another type.
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        >/etc/apt/sources.list.d/velmorin-deb-src.sources
      apt-get update -qq >&2
    fi
    rm -rf "$folder" && mkdir -p "$folder"
    (cd "$folder" && apt-get source -qq "$package" >/dev/null)
  fi
  dirname "$(compgen -G "$folder/$package-*/configure" | head -n 1)"
}
