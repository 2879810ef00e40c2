#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tovrask need,
# only those that are missing. Uses sudo when not run as root.
#   install-deps.sh          what `make test` needs (and `make sanitize`: gcc's own sanitizers)
#   install-deps.sh fuzz     also clang and its libFuzzer, for `make fuzz`
#   install-deps.sh fresh    also debootstrap, for `make fresh-test`
set -euo pipefail

packages=(
  cmake gcc g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev
  xvfb xauth util-linux fonts-dejavu-core fonts-liberation2
  # the test that kills a save at each rename
  strace
  # the full-disk tests mount a small tmpfs
  mount
  # the locale sources and character maps from which the tests build a locale
  # with a decimal comma (localedef)
  locales
)
for set in "$@"; do
  case "$set" in
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    fresh) packages+=(debootstrap) ;;
    *)
      echo "install-deps.sh: unknown set '$set' (known: fuzz, fresh)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
