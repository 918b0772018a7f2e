# shellcheck shell=bash
# What ./play and ./check share. It expects `root` to name the project's folder.

# install_packages play|check: installs what is missing from packages.txt.
install_packages() {
  local package missing=() as_root=()
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian: install the equivalents of packages.txt yourself." >&2
    return
  fi
  while read -r package; do
    case $package in
      '' | '#'*) ;;
      '[check]') [ "$1" = check ] || break ;;
      *) [ "$(dpkg-query -Wf '${db:Status-Status}\n' "$package" 2>/dev/null | grep -cx installed)" != 0 ] ||
           missing+=("$package") ;;
    esac
  done <"${root:?}/packages.txt"
  [ ${#missing[@]} != 0 ] || return 0

  echo "Installing missing packages: ${missing[*]}" >&2
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "That needs root, and there is no sudo." >&2; exit 1; }
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [targets...]: the progress goes to standard error, which leaves the output to what runs next.
build() {
  local preset=$1
  shift
  if [ ! -f "$root/build/$preset/build.ninja" ]; then
    echo "Setting up the $preset build; the first one takes several minutes." >&2
    # Only its warnings and errors are worth reading: the rest is a list of the preset's variables.
    cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
  fi
  ninja -C "$root/build/$preset" "$@" >&2
}
