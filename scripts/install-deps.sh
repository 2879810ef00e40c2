#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tovrask need,
# only those that are missing. Uses sudo when not run as root.
#   install-deps.sh          what `make test` needs (and `make sanitize`: gcc's own sanitizers)
#   install-deps.sh fuzz     also clang and its libFuzzer, for `make fuzz`
#   install-deps.sh fresh    also debootstrap, for `make fresh-test`
#   install-deps.sh package  also the tools that build and check the Debian
#                            package, and its Build-Depends from debian/control
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake gcc g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libfontconfig-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev
  xvfb xauth util-linux fonts-dejavu-core fonts-liberation2
  # the window's translation (lupdate, lrelease) and Qt's own, the icon's pixels
  qt6-l10n-tools qt6-translations-l10n librsvg2-bin
  # the tests of the bash completion and of the manual pages
  bash-completion man-db groff-base
  # the test that kills a save at each rename
  strace
  # the full-disk tests mount a small tmpfs
  mount
  # the locale sources and character maps from which the tests build a locale
  # with a decimal comma (localedef)
  locales
)
build_depends=false
for set in "$@"; do
  case "$set" in
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    fresh) packages+=(debootstrap) ;;
    package)
      packages+=(dpkg-dev debhelper lintian desktop-file-utils appstream)
      build_depends=true
      ;;
    *)
      echo "install-deps.sh: unknown set '$set' (known: fuzz, fresh, package)" >&2
      exit 2
      ;;
  esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=false
update_once() {
  if [ "$updated" = false ]; then
    $sudo apt-get update
    updated=true
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  update_once
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$build_depends" = true ] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "Installing the package's Build-Depends"
  update_once
  $sudo apt-get build-dep -y --no-install-recommends ./
fi
