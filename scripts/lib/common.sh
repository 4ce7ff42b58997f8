# Shared by the scripts: moves to the project's root and offers the steps that they have in common.
set -euo pipefail

CALLER_DIR=$PWD
ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.." && pwd)
cd "$ROOT"

step() { printf '\n==> %s\n' "$*"; }

# Installs whatever scripts/packages.txt lists and the machine lacks. Touches the network only then.
install_packages() {
  local wanted missing=() as_root=() package
  mapfile -t wanted < <(grep -vE '^(#|$)' scripts/packages.txt)

  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This is not Debian. Make sure that the equivalents of these packages are installed:"
    echo "${wanted[*]}" | fold -s
    return
  fi

  for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  step "Installing ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure PRESET: sets up the preset's build folder unless that has been done.
configure() { [[ -f build/$1/build.ninja ]] || cmake --preset "$1"; }

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  step "Building ($preset)"
  configure "$preset"
  cmake --build --preset "$preset" ${1:+--target "$@"}
}

# Prints the project's C++ files, each ended by a NUL.
cpp_files() { find src tools tests bench cmake \( -name '*.cpp' -o -name '*.h' \) -print0; }
